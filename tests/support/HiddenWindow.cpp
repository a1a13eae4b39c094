#include "support/HiddenWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/SdlInit.h"

namespace vs {

void startOffscreenVideo() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ASSERT_TRUE(initSdl(SDL_INIT_VIDEO)) << SDL_GetError();
}

std::unique_ptr<SdlWindow> hiddenWindow(EventLoop& loop, int w, int h) {
    SdlWindowOptions opt;
    opt.width = w;
    opt.height = h;
    opt.hidden = true;
    return std::make_unique<SdlWindow>(loop, opt);
}

std::string displayDataFile(const std::string& name) {
    return (std::filesystem::path(VS_TESTS_DIR) / "display" / "data" / name).string();
}

}  // namespace vs
