// The window's renderer is decided before one is made: on an X server
// without direct rendering (a private Xvfb, as on a machine without a GPU) the
// window draws with SDL's software renderer and no GL driver is ever loaded.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/VirtualEventLoop.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/XvfbDisplay.h"

namespace vs {
namespace {

// The GL libraries mapped into this process, one a line.
std::string glLibrariesLoaded() {
    std::ifstream maps("/proc/self/maps");
    std::string line, found;
    for (const char* name : {"libGL", "libEGL", "_dri.so", "libgallium", "libglapi"}) {
        maps.clear();
        maps.seekg(0);
        while (std::getline(maps, line))
            if (line.find(name) != std::string::npos) {
                found += line.substr(line.find('/')) + "\n";
                break;
            }
    }
    return found;
}

// Video on the X server for the length of a test, the off-screen driver after.
class OnXServer {
public:
    OnXServer() {
        if (const char* d = std::getenv("DISPLAY")) display_ = d;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    ~OnXServer() {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (display_) setenv("DISPLAY", display_->c_str(), 1);
        else unsetenv("DISPLAY");
    }

private:
    std::optional<std::string> display_;
};

TEST(RendererChoiceTest, NoDirectRenderingGivesTheSoftwareRendererWithoutLoadingGl) {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) GTEST_SKIP() << "a render driver is named in SDL_RENDER_DRIVER";
    XvfbDisplay xvfb;  // outlives the video on it
    OnXServer video;
    if (!xvfb.start(640, 480)) GTEST_SKIP() << xvfb.error();
    ASSERT_TRUE(initSdl(SDL_INIT_VIDEO)) << SDL_GetError();
    ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    ASSERT_EQ(glLibrariesLoaded(), "");
    VirtualEventLoop loop;
    SdlWindowOptions opt;
    opt.width = 320;
    opt.height = 200;
    SdlWindow window(loop, opt);
    EXPECT_TRUE(window.softwareRenderer());
    window.renderer().render(true);
    EXPECT_EQ(glLibrariesLoaded(), "");
}

}  // namespace
}  // namespace vs
