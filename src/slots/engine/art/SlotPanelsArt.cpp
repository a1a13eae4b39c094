// Clip classes that every slot game shares over its page: the reality check
// panel and the mark of a winning place on the small screens of the last
// rounds.

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/ArtKit.h"
#include "slots/engine/art/SlotsArt.h"

namespace vs {

using namespace artkit;

namespace {

void defineButton(const std::string& cls, Color face, const std::string& word) {
    FrameDesc f;
    f.rects.push_back(rect(0, 0, 150, 50, rgb(0xffd75a), 12));
    f.rects.push_back(rect(3, 3, 144, 44, face, 10));
    f.texts.push_back(label(word, 0, 13, 150, 24, style(18, kWhite)));
    ClipRegistry::define(single(cls, f));
}

void defineRealityCheck() {
    defineButton("RealityCheckContinue", rgb(0x1f8a3a), "CONTINUE");
    defineButton("RealityCheckLobby", rgb(0x8a1f2a), "LOBBY");
    FrameDesc f;
    // The page underneath stays in sight, dimmed.
    f.rects.push_back(rect(0, 0, 640, 480, rgb(0x000000, 150)));
    f.rects.push_back(rect(136, 96, 368, 288, kGold, 16));
    f.rects.push_back(rect(140, 100, 360, 280, kDark, 14));
    f.texts.push_back(label("REALITY CHECK", 140, 116, 360, 32, style(26, kGold)));
    f.texts.push_back(label("YOU HAVE PLAYED", 140, 164, 360, 16, style(12, kPaleGold)));
    f.texts.push_back(text("played_txt", 140, 182, 360, 32, style(26, kWhite)));
    f.texts.push_back(label("NET RESULT SINCE THE GAME STARTED", 140, 226, 360, 16, style(12, kPaleGold)));
    f.texts.push_back(text("result_txt", 140, 244, 360, 32, style(26, kWhite)));
    f.children.push_back(child("RealityCheckContinue", "continue_btn", 160, 306));
    f.children.push_back(child("RealityCheckLobby", "lobby_btn", 330, 306));
    ClipRegistry::define(single("RealityCheckPanel", f));
}

void defineLastGamesMark() {
    FrameDesc f;
    f.rects.push_back(rect(0, 0, 100, 100, rgb(0xffd75a, 210), 14));
    f.rects.push_back(rect(8, 8, 84, 84, rgb(0x000000, 90), 10));
    ClipRegistry::define(single("SlotLastGamesMark", f));
    ClipRegistry::define(artbuild::focusRing("SlotLastGamesRing", 300, 80));
}

}  // namespace

void defineSlotPanels() {
    defineRealityCheck();
    defineLastGamesMark();
}

}  // namespace vs
