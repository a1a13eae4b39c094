// The big-win overlay "BigWinOverlay": a veil over the reels with rays, the
// coins "BigWinCoin" and the plaque "BigWinPanel" that names the level and
// counts the amount. Frame n of the overlay and of its plaque is level n
// (1 big, 2 super, 3 mega); the page's driver moves the coins and the count.

#include <array>
#include <string>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/ArtKit.h"
#include "slots/engine/art/BigWinLayout.h"
#include "slots/engine/art/SlotsArt.h"

namespace vs {

using namespace artkit;

namespace {

struct LevelLook {
    const char* words;
    const char* plaque;  // drawing under assets/art/slots
    Color title;
    double rays;  // how strongly the rays shine
};

constexpr std::array<LevelLook, 3> kLevels = {{
    {"BIG WIN", "slots/bigwin_panel_big.svg", kGold, 0.55},
    {"SUPER WIN", "slots/bigwin_panel_super.svg", rgb(0xffc24a), 0.75},
    {"MEGA WIN", "slots/bigwin_panel_mega.svg", rgb(0xffb8f4), 0.95},
}};

// A turn of the coin: the face narrows to its edge and widens again.
void defineCoin() {
    ClipClass coin{"BigWinCoin", {}, false};
    constexpr std::array<double, bigwin::kCoinFrames> kWidths = {1.0, 0.8, 0.5, 0.14, 0.5, 0.8};
    for (double share : kWidths) {
        const double w = bigwin::kCoinSize * share;
        FrameDesc f;
        f.stop = true;
        const char* svg = share < 0.2 ? "slots/bigwin_coin_edge.svg" : "slots/bigwin_coin.svg";
        f.art.push_back(art(svg, (bigwin::kCoinSize - w) / 2, 0, w, bigwin::kCoinSize));
        coin.frames.push_back(f);
    }
    ClipRegistry::define(coin);
}

// Drawn about its centre, so that the driver's scale pops it in where it stands.
void definePanel() {
    ClipClass panel{"BigWinPanel", {}, false};
    constexpr double w = bigwin::kPanelW, h = bigwin::kPanelH;
    for (const LevelLook& look : kLevels) {
        FrameDesc f;
        f.stop = true;
        f.art.push_back(art(look.plaque, -w / 2, -h / 2, w, h));
        f.texts.push_back(label(look.words, -w / 2, -h / 2 + 18, w, 52, style(42, look.title)));
        f.texts.push_back(text("amount_txt", -w / 2, -h / 2 + 76, w, 46, style(34, kWhite), "0"));
        f.texts.push_back(label("CREDITS", -w / 2, -h / 2 + 126, w, 18, style(12, kPaleGold)));
        panel.frames.push_back(f);
    }
    ClipRegistry::define(panel);
}

void defineOverlay() {
    ClipClass overlay{bigwin::kClass, {}, false};
    for (const LevelLook& look : kLevels) {
        FrameDesc f;
        f.stop = true;
        f.rects.push_back(rect(0, bigwin::kTop, bigwin::kWidth, bigwin::kHeight, rgb(0x0a0418, 150)));
        f.art.push_back(art("slots/bigwin_rays.svg", 40, bigwin::kTop, bigwin::kWidth - 80, bigwin::kHeight, look.rays));
        // The coins fall behind the plaque, so the amount always reads.
        for (int i = 0; i < bigwin::kCoins; ++i) f.children.push_back(child("BigWinCoin", bigwin::coinName(i)));
        f.children.push_back(child("BigWinPanel", "panel_mc", bigwin::kPanelX, bigwin::kPanelY));
        overlay.frames.push_back(f);
    }
    ClipRegistry::define(overlay);
}

}  // namespace

void defineBigWinArt() {
    defineCoin();
    definePanel();
    defineOverlay();
}

}  // namespace vs
