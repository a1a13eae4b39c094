#include "client/art/ArtBuild.h"
#include "client/art/FrameArt.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

using namespace artbuild;

namespace {

ClipClass splash() {
    FrameSpec f;
    f.art.push_back(piece("frame/splash.svg", 0, 0, 800, 600));
    f.texts.push_back(text("logo_txt", 180, 140, 440, style(74, kGold), "VARENTO"));
    f.texts.push_back(text("logo_sub_txt", 180, 226, 440, style(36, kPaleGold), "SLOTS"));
    f.texts.push_back(text("loading_txt", 250, 474, 300, style(18, kPaleGold), "LOADING..."));
    return single("ClientPreloader", f);
}

ClipClass placeholderPage() {
    FrameSpec f;
    f.art.push_back(piece("frame/placeholder_bg.svg", 0, 0, 640, 480));
    f.texts.push_back(text("title_txt", 20, 168, 600, style(32, kGold)));
    f.texts.push_back(text("hint_txt", 40, 244, 560, style(16, hex(0xe8dcf4), TextAlign::Center, false)));
    return single("PlaceholderPage", f);
}

}  // namespace

void registerSplashArt() {
    ClipRegistry::define(splash());
    ClipRegistry::define(placeholderPage());
}

}  // namespace vs
