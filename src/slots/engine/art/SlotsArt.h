#pragma once
// Clip classes shared by the slot games: pay lines, bet markers, message clip.

#include <string>

#include "platform/display/ClipClass.h"

namespace vs {

// Colours of the shared "SlotsReels" separators and "SlotMessage" bar face.
constexpr Color kSlotGapColor{0x3a, 0x20, 0x50, 255};
constexpr Color kSlotMessageFace{0x1c, 0x0c, 0x3a, 255};

void registerSlotsArt();
// The big-win overlay every game's page shows over its reels.
void defineBigWinArt();
// The panels over every game's page (the reality check) and the last rounds' marks.
void defineSlotPanels();

// The reel window (drums, separators painted gap) with its "slots_layer".
void defineSlotReels(const std::string& className, Color gap);
// The slot message clip, frames as "SlotMessage", its bar face painted face.
void defineSlotMessage(const std::string& className, Color face);

}  // namespace vs
