// Draws through the real SDL renderer without a screen (offscreen video
// driver, software renderer) and reads the pixels back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/VirtualEventLoop.h"
#include "platform/display/ClipRegistry.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlLoopWaiter.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/HiddenWindow.h"

namespace vs {
namespace {

// Puts clips on the stage of a hidden 300 x 100 window, draws them with the software renderer and
// reads single pixels back as these three colour values. The same window is also fed SDL events by
// hand to test its mouse, key and focus callbacks. The last tests put a loop waiter in front of
// it, which draws frames when they are due and passes on queued events. The stage's time is the
// virtual loop's, while the waits are measured on the real clock.
struct Pixel {
    int r = 0, g = 0, b = 0;
};

class RenderSmokeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        startOffscreenVideo();
    }

    void SetUp() override {
        window = hiddenWindow(loop, 300, 100);
        // A black background is what lets litPixels count the content alone.
        window->renderer().background = Color{0, 0, 0, 255};
    }

    void TearDown() override { window.reset(); }

    // Draws (without presenting) and returns the pixel at (x, y).
    Pixel at(int x, int y) {
        window->renderer().draw();
        return readPixel(x, y);
    }

    // Reads what was drawn last and draws nothing itself, so the caller must have drawn the frame
    // before.
    Pixel readPixel(int x, int y) {
        Uint32 px = 0;
        SDL_Rect r{x, y, 1, 1};
        EXPECT_EQ(SDL_RenderReadPixels(window->renderer().sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &px, 4), 0);
        return Pixel{static_cast<int>((px >> 16) & 0xff), static_cast<int>((px >> 8) & 0xff),
                     static_cast<int>(px & 0xff)};
    }

    // How many pixels of a region differ from black.
    int litPixels(int x0, int y0, int w, int h) {
        // Draws once for the whole region. Calling at() for each pixel would draw the frame again
        // each time.
        window->renderer().draw();
        int lit = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) {
                Pixel p = readPixel(x, y);
                // Very dark pixels are let through as black: (20, 20, 20) adds up to 60 and is not
                // counted, (21, 20, 20) is.
                if (p.r + p.g + p.b > 60) ++lit;
            }
        return lit;
    }

    // Lays three pieces side by side across the window: the drawing from 0 to 100, the text from
    // 110 to 240 and the red rounded rectangle from 250 to 300. Each can then be checked by its
    // own pixels.
    Clip::Ptr testClip(const std::string& svg) {
        auto cls = std::make_shared<ClipClass>();
        cls->name = "T_Render";
        FrameDesc f;
        ArtPiece a;
        a.svg = svg;
        a.w = 100;
        a.h = 100;
        f.art.push_back(a);
        RectPiece r;
        r.x = 250, r.y = 0, r.w = 50, r.h = 50, r.radius = 10;
        r.color = Color{255, 0, 0, 255};
        f.rects.push_back(r);
        TextDesc t;
        t.name = "label_txt";
        t.x = 110, t.y = 20, t.w = 130, t.h = 60;
        t.style.size = 40;
        t.style.bold = true;
        t.style.color = Color{255, 255, 255, 255};
        t.text = "Hi 7";
        f.texts.push_back(t);
        cls->frames.push_back(f);
        return std::make_shared<Clip>(cls);
    }

    VirtualEventLoop loop;
    std::unique_ptr<SdlWindow> window;
};

TEST_F(RenderSmokeTest, DrawsArtRectsAndText) {
    ASSERT_TRUE(window->softwareRenderer());
    auto clip = testClip(displayDataFile("disc.svg"));
    window->stage().root().addChild(clip);

    Pixel centre = at(50, 50);  // the disc: #ffd75a
    EXPECT_NEAR(centre.r, 0xff, 8);
    EXPECT_NEAR(centre.g, 0xd7, 8);
    EXPECT_NEAR(centre.b, 0x5a, 8);
    Pixel corner = at(3, 3);  // the square behind it: #1040c0
    EXPECT_NEAR(corner.b, 0xc0, 8);
    Pixel rect = at(275, 25);
    EXPECT_EQ(rect.r, 255);
    EXPECT_EQ(rect.g, 0);
    Pixel rounded = at(250, 0);  // outside the rounded corner
    EXPECT_LT(rounded.r, 128);
    EXPECT_GT(litPixels(110, 20, 130, 60), 100);  // the text

    clip->require("label_txt").setText("");
    // With the text gone the region must be entirely dark, which also shows that the pixels
    // counted before belonged to the text.
    EXPECT_EQ(litPixels(110, 20, 130, 60), 0);
}

TEST_F(RenderSmokeTest, RasterisesOncePerDrawnSizeAndOnlyDrawsOnChange) {
    auto clip = testClip(displayDataFile("disc.svg"));
    window->stage().root().addChild(clip);
    SdlRenderer& r = window->renderer();
    // The result of render() tells whether a frame was drawn. The forced one below draws again,
    // yet the counters stay at one, as the rasters come from the cache.
    EXPECT_TRUE(r.render());
    EXPECT_FALSE(r.render());  // nothing changed
    EXPECT_TRUE(r.render(true));
    EXPECT_EQ(r.svgRasterisations(), 1);
    EXPECT_EQ(r.textRasterisations(), 1);

    clip->setX(5);  // moving needs no new raster
    EXPECT_TRUE(r.render());
    EXPECT_EQ(r.svgRasterisations(), 1);

    // At half scale the 100 x 100 drawing is needed at 50 x 50, a second raster. Going back to
    // full scale finds the first one again, so the count stays at two.
    clip->setScaleX(0.5);
    clip->setScaleY(0.5);
    EXPECT_TRUE(r.render());
    EXPECT_EQ(r.svgRasterisations(), 2);
    clip->setScaleX(1);
    clip->setScaleY(1);
    r.render();
    EXPECT_EQ(r.svgRasterisations(), 2);  // that size is still cached
}

TEST_F(RenderSmokeTest, MissingOrBrokenDrawingShowsThePlaceholder) {
    // One path names no file at all and the other a file that cannot be parsed, and both must end
    // in the same placeholder.
    for (const std::string& svg : {std::string("no/such/drawing.svg"), displayDataFile("broken.svg")}) {
        SCOPED_TRACE(svg);
        auto clip = testClip(svg);
        window->stage().root().addChild(clip);
        // The image library keeps a few bytes of a drawing it fails to parse.
        SdlLeakIgnore ignore;
        // The first checker cell is magenta.
        Pixel p = at(10, 10);
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, 0);
        EXPECT_EQ(p.b, 255);
        // Taken off again so that the second round sees its own placeholder and not the one from
        // the first.
        clip->removeFromParent();
    }
}

TEST_F(RenderSmokeTest, ScreenshotWritesAPng) {
    window->stage().root().addChild(testClip(displayDataFile("disc.svg")));
    std::string path = (std::filesystem::temp_directory_path() / "vs_display_shot.png").string();
    // A file left by an earlier run would otherwise pass the size check without a new one being
    // written.
    std::filesystem::remove(path);
    ASSERT_TRUE(saveScreenshot(window->renderer(), path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
}

TEST_F(RenderSmokeTest, WindowMapsMouseAndKeys) {
    auto cls = std::make_shared<ClipClass>();
    cls->name = "T_Button";
    FrameDesc f;
    RectPiece r;
    r.w = 50, r.h = 50;
    f.rects.push_back(r);
    cls->frames.push_back(f);
    auto button = std::make_shared<Clip>(cls);
    // The button covers 100 to 150 across and 20 to 70 down, so the pointer at (120, 40) is inside
    // it.
    button->setPosition(100, 20);
    int clicks = 0;
    button->onClick = [&] { ++clicks; };
    window->stage().root().addChild(button);

    SDL_Event ev{};
    ev.type = SDL_MOUSEBUTTONDOWN;
    ev.button.button = SDL_BUTTON_LEFT;
    ev.button.x = 120;
    ev.button.y = 40;
    window->handleEvent(ev);
    // The same event is used again with its position kept, so press and release fall on the same
    // spot and together count as one click.
    ev.type = SDL_MOUSEBUTTONUP;
    window->handleEvent(ev);
    EXPECT_EQ(clicks, 1);

    std::vector<KeyEvent> keys;
    window->onKey = [&](const KeyEvent& e) { keys.push_back(e); };
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_3;
    window->handleEvent(key);
    key.key.repeat = 1;  // auto-repeat of a held key is told apart
    window->handleEvent(key);
    key.type = SDL_KEYUP;
    key.key.repeat = 0;
    key.key.keysym.sym = SDLK_SPACE;
    window->handleEvent(key);
    // This key has no meaning for the app and is not reported, which is why five events give only
    // four entries below.
    key.key.keysym.sym = SDLK_a;
    window->handleEvent(key);
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_RETURN;
    key.key.keysym.mod = KMOD_LALT;
    window->handleEvent(key);
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_TRUE(keys[0].key == Key::Digit3 && keys[0].down && !keys[0].repeat);
    EXPECT_TRUE(keys[1].key == Key::Digit3 && keys[1].repeat);
    EXPECT_TRUE(keys[2].key == Key::Space && !keys[2].down);
    EXPECT_TRUE(keys[3].key == Key::Enter && keys[3].alt);

    // Every key the app answers, from the main keys and the keypad.
    const std::pair<SDL_Keycode, Key> mapped[] = {
        {SDLK_0, Key::Digit0},       {SDLK_9, Key::Digit9},    {SDLK_KP_5, Key::Digit5}, {SDLK_KP_0, Key::Digit0},
        {SDLK_LEFT, Key::Left},      {SDLK_RIGHT, Key::Right}, {SDLK_UP, Key::Up},       {SDLK_DOWN, Key::Down},
        {SDLK_KP_ENTER, Key::Enter}, {SDLK_ESCAPE, Key::Escape}, {SDLK_F11, Key::F11},   {SDLK_m, Key::M},
    };
    for (const auto& [sym, k] : mapped) {
        SDL_KeyboardEvent e{};
        e.type = SDL_KEYDOWN;
        e.keysym.sym = sym;
        auto got = SdlWindow::keyEventOf(e);
        // The result is empty for a key without a mapping, so it is tested before it is read.
        ASSERT_TRUE(got) << sym;
        EXPECT_TRUE(got->key == k) << sym;
    }
}

TEST_F(RenderSmokeTest, WindowReportsFocusAndSwitchesFullScreen) {
    int activations = 0, deactivations = 0;
    window->onActivate = [&] { ++activations; };
    window->onDeactivate = [&] { ++deactivations; };
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    // Each event is reported by itself: losing focus and being minimised count as two
    // deactivations, and restoring and gaining focus as two activations. A callback must therefore
    // cope with being called twice in a row.
    for (Uint8 what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED,
                       SDL_WINDOWEVENT_FOCUS_GAINED}) {
        ev.window.event = what;
        window->handleEvent(ev);
    }
    EXPECT_EQ(deactivations, 2);
    EXPECT_EQ(activations, 2);

    // A window on screen keeps the legible minimum; the hidden one its size.
    SdlWindowOptions small;
    small.width = 400;
    small.height = 300;
    SdlWindow shown(loop, small);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(shown.sdlWindow(), &w, &h);
    EXPECT_EQ(w, small.minWidth);
    EXPECT_EQ(h, small.minHeight);
    SDL_GetWindowSize(window->sdlWindow(), &w, &h);
    EXPECT_EQ(w, 300);

    EXPECT_FALSE(window->fullscreen());
    window->setFullscreen(true);
    EXPECT_TRUE(window->fullscreen());
    window->setFullscreen(false);
    EXPECT_FALSE(window->fullscreen());
}

TEST_F(RenderSmokeTest, AGlideAsksForAFrameAtEveryRefreshUntilItEnds) {
    auto clip = testClip(displayDataFile("disc.svg"));
    window->stage().root().addChild(clip);
    // Draws the pending first frame, so that the wait below is not about a change still to be
    // shown.
    window->renderIfChanged();
    EXPECT_EQ(window->msUntilNextFrame(), -1) << "nothing glides: frames only on a change";
    ClipMotion m;
    m.toX = 200;
    m.startMs = loop.nowMs();
    m.durationMs = 1000;
    clip->setMotion(m);
    EXPECT_FALSE(window->renderIfChanged()) << "at its start a glide shows the clip where it stands";
    EXPECT_TRUE(window->renderer().animating());
    const std::int64_t wait = window->msUntilNextFrame();
    EXPECT_GE(wait, 0);
    // The wait is whole milliseconds and the frame period need not be, hence one more is allowed.
    EXPECT_LE(wait, static_cast<std::int64_t>(window->framePeriodMs()) + 1);
    // Moves the glide to its middle, 500 of 1000 ms, but does not bring the next refresh nearer,
    // as the check below shows.
    loop.advance(500);
    EXPECT_FALSE(window->renderIfChanged()) << "the next refresh has not come";

    // The loop's waiter wakes for the next refresh, not when its timers are due.
    SdlLoopWaiter waiter;
    waiter.setWindow(window.get());
    auto t0 = std::chrono::steady_clock::now();
    waiter.waitFor(5000);
    // The wait was for 5 seconds, so returning within 2 shows that the refresh ended it. The wide
    // margin leaves room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));
    waiter.waitFor(0);  // draws the frame that is due
    // Half way to 200 the clip stands at 100, which puts the disc's centre at 100 + 50 = 150.
    EXPECT_GT(at(150, 50).r, 200) << "drawn half way";

    // Brings the glide to 1100 ms, past its end at 1000. The last frame must still be drawn before
    // the renderer stops animating, so the waiter is run until it does.
    loop.advance(600);
    waiter.waitFor(0);
    while (window->renderer().animating()) waiter.waitFor(window->msUntilNextFrame());
    EXPECT_EQ(window->msUntilNextFrame(), -1) << "the glide is over";
}

TEST_F(RenderSmokeTest, LoopWaiterWakesAndDispatches) {
    SdlLoopWaiter waiter;
    waiter.setWindow(window.get());
    bool quit = false;
    window->onQuit = [&] { quit = true; };

    // A wake that comes first makes the next wait return at once.
    waiter.wake();
    auto t0 = std::chrono::steady_clock::now();
    waiter.waitFor(5000);
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(2));

    SDL_Event ev{};
    ev.type = SDL_QUIT;
    // The event goes through SDL's own queue this time, not straight to handleEvent, so the test
    // covers the waiter taking it out and the window passing it on to onQuit.
    SDL_PushEvent(&ev);
    waiter.waitFor(5000);
    EXPECT_TRUE(quit);
}

}  // namespace
}  // namespace vs
