#include "support/HiddenWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/SdlInit.h"

namespace vs {

void startOffscreenVideo() {
    // Set before SDL starts, because SDL reads the variable when it initialises video.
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

// From the build's absolute source folder: __FILE__ is relative when the
// compiler cache rewrites paths against its base folder.
std::string displayDataFile(const std::string& name) {
    return (std::filesystem::path(VS_SOURCE_ASSET_DIR).parent_path() / "tests" / "display" / "data" / name).string();
}

}  // namespace vs
