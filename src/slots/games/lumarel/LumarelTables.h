#pragma once
// The Lumarel game: the reference table set, run by the engine's default rules.

#include <vector>

#include "client/SoundCues.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/GameTables.h"

namespace vs {

GameTables makeLumarelTables();
const GameRules& lumarelRules();
// The cues only Lumarel plays, its two special symbols' presentation cues among them.
const std::vector<CueInfo>& lumarelCues();

}  // namespace vs
