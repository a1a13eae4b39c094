#include "client/art/ArtBuild.h"
#include "client/art/FrameArt.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

using namespace artbuild;

namespace {

constexpr double kPanelW = 560, kPanelH = 260;
constexpr double kButtonW = kPanelButtonW;

ClipClass storeErrorButton(const char* name, const char* label) { return panelButton(name, "label_txt", 22, label); }

// Shown on the splash when the account cannot be read: the reason, and the
// choice to try again or to leave without touching anything stored.
ClipClass storeErrorPanel() {
    FrameDesc f;
    f.art.push_back(piece("frame/store_error_panel.svg", 0, 0, kPanelW, kPanelH));
    f.children.push_back(child("StoreErrorRetry", "retry_btn", 70, 180));
    f.children.push_back(child("StoreErrorQuit", "quit_btn", kPanelW - 70 - kButtonW, 180));
    f.texts.push_back(text("title_txt", 76, 31, 464, style(21, kGold), "YOUR ACCOUNT CANNOT BE READ"));
    f.texts.push_back(text("hint_txt", 20, 96, 520, style(14, kPaleGold, TextAlign::Center, false),
                           "Nothing has been changed."));
    f.texts.push_back(text("reason_txt", 20, 130, 520, style(13, kMuted, TextAlign::Center, false)));
    return single("StoreErrorPanel", f);
}

ClipClass splash() {
    FrameDesc f;
    // The frame's side strips continue the splash on a display wider than
    // 4:3, as they stand beside the game later (the splash is centred on
    // its bounds, so they stay out of a 4:3 display).
    f.art.push_back(piece("frame/bg_left.svg", -400, 0, 400, 600));
    f.art.push_back(piece("frame/bg_right.svg", 800, 0, 400, 600));
    f.art.push_back(piece("frame/splash.svg", 0, 0, 800, 600));
    ChildDesc panel = child("StoreErrorPanel", "store_error_mc", (800 - kPanelW) / 2, 300);
    panel.visible = false;
    f.children.push_back(panel);
    f.texts.push_back(text("logo_txt", 180, 140, 440, style(74, kGold), "VARENTO"));
    f.texts.push_back(text("logo_sub_txt", 180, 226, 440, style(36, kPaleGold), "SLOTS"));
    f.texts.push_back(text("loading_txt", 250, 474, 300, style(18, kPaleGold), "LOADING..."));
    return single("ClientPreloader", f);
}

ClipClass placeholderPage() {
    FrameDesc f;
    f.art.push_back(piece("frame/placeholder_bg.svg", 0, 0, 640, 480));
    f.texts.push_back(text("title_txt", 20, 168, 600, style(32, kGold)));
    f.texts.push_back(text("hint_txt", 40, 244, 560, style(16, hex(0xe8dcf4), TextAlign::Center, false)));
    return single("PlaceholderPage", f);
}

}  // namespace

void registerSplashArt() {
    ClipRegistry::define(storeErrorButton("StoreErrorRetry", "RETRY"));
    ClipRegistry::define(storeErrorButton("StoreErrorQuit", "QUIT"));
    ClipRegistry::define(storeErrorPanel());
    ClipRegistry::define(splash());
    ClipRegistry::define(placeholderPage());
}

}  // namespace vs
