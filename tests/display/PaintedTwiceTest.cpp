// Frames painted from their damage (only the changed pixels, with kept
// backdrops and areas) against the same frames painted whole: two software
// renderers draw one stage into two off-screen windows, and after every
// change the two windows must hold the very same pixels.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/VirtualEventLoop.h"
#include "platform/display/ClipRegistry.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "slots_page/SlotPageFixture.h"
#include "support/HiddenWindow.h"

namespace vs {
namespace {

// A window of its own with a software renderer that paints a stage whole.
class WholePainter {
public:
    // Builds the window, the renderer on it and the painter on that, each needing the one before.
    // Tracking is switched off here, and PaintedTwiceAppTest switches it on again for one of its
    // two painters.
    WholePainter(Stage& stage, int w, int h) {
        SdlLeakIgnore drivers;
        frame = SDL_CreateWindow("whole", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        renderer_ = SDL_CreateRenderer(frame, -1, SDL_RENDERER_SOFTWARE);
        painter = std::make_unique<SdlRenderer>(renderer_, stage);
        painter->damageTracking = false;
    }
    ~WholePainter() {
        // The painter works through renderer_, so it has to go first. Left to the member's own
        // destruction it would outlive both the renderer and the window, since members are
        // destroyed after this body has run.
        painter.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(frame);
    }
    void resize(int w, int h) { SDL_SetWindowSize(frame, w, h); }
    std::unique_ptr<SdlRenderer> painter;

private:
    SDL_Window* frame = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// Reads the whole output into rows of w pixels without padding, so pixel (x, y) is at index y * w
// + x. A failed read is reported as a test failure, and the function still returns a vector of the
// full size.
std::vector<Uint32> pixelsOf(SDL_Renderer* r) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<Uint32> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    EXPECT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0);
    return px;
}

// Paints with both and names the first pixel where they differ ("" when none).
std::string differences(SdlRenderer& damaged, SdlRenderer& whole) {
    // Both painters draw before either is read, so they show the stage at the same moment. Nothing
    // may change the stage or the clock between these two calls.
    damaged.render();
    whole.render();
    const auto a = pixelsOf(damaged.sdl()), b = pixelsOf(whole.sdl());
    if (a.size() != b.size()) return "window sizes differ";
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(whole.sdl(), &w, &h);
    long long count = 0;
    std::size_t first = 0;
    // The counter is only raised for a differing pixel, so first is set once, at the earliest one.
    // In a window 320 wide, index 6500 is reported as (100, 20), because 20 * 320 + 100 = 6500.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && count++ == 0) first = i;
    if (count == 0) return "";
    char buf[160];
    std::snprintf(buf, sizeof buf, "%lld pixels differ, the first at (%zu, %zu): %08x painted from damage, %08x whole",
                  count, first % static_cast<std::size_t>(w), first / static_cast<std::size_t>(w), a[first], b[first]);
    return buf;
}

// One stage, owned by the window, is drawn by two renderers: the window's own, which follows the
// damage, and the one in whole. A test changes the stage and then asks differences() whether the
// two still agree.
class PaintedTwiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        startOffscreenVideo();
    }
    void SetUp() override {
        window = hiddenWindow(loop, 320, 200);
        whole = std::make_unique<WholePainter>(window->stage(), 320, 200);
        // Both need the same background, or the pixels no clip covers would differ in each
        // comparison.
        window->renderer().background = whole->painter->background = Color{20, 30, 40, 255};
    }
    void TearDown() override {
        // The second painter was given a reference to the window's stage, so it must be gone
        // before the window is.
        whole.reset();
        window.reset();
    }

    // A clip class of one frame per description.
    static Clip::Ptr clipOf(const std::string& name, std::vector<FrameDesc> frames, bool playing = false) {
        auto cls = std::make_shared<ClipClass>();
        cls->name = name;
        cls->frames = std::move(frames);
        cls->playing = playing;
        // Each call makes a class of its own, so two clips built here share no frames even when
        // they are given the same name.
        return std::make_shared<Clip>(cls);
    }
    static FrameDesc drawing(const std::string& svg, double x, double y, double w, double h, double alpha = 1,
                             double scale = 1, double rotation = 0) {
        FrameDesc f;
        ArtPiece a;
        a.svg = svg;
        a.x = x, a.y = y, a.w = w, a.h = h, a.alpha = alpha, a.scale = scale, a.rotation = rotation;
        f.art.push_back(a);
        return f;
    }
    static FrameDesc filled(double x, double y, double w, double h, Color c, double radius = 0) {
        FrameDesc f;
        RectPiece r;
        r.x = x, r.y = y, r.w = w, r.h = h, r.color = c, r.radius = radius;
        f.rects.push_back(r);
        return f;
    }

    VirtualEventLoop loop;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<WholePainter> whole;
};

TEST_F(PaintedTwiceTest, EveryKindOfChangeRepaintsItsOldAndNewPixels) {
    Clip& root = window->stage().root();
    auto backing = clipOf("T_Backing", {filled(0, 0, 320, 200, Color{60, 20, 80, 255})});
    auto disc = clipOf("T_Disc", {drawing(displayDataFile("disc.svg"), 0, 0, 50, 50)});
    auto ring = clipOf("T_Ring", {drawing(displayDataFile("ring.svg"), 0, 0, 60, 60, 0.8),
                                  drawing(displayDataFile("ring.svg"), 0, 0, 60, 60, 0.5, 1.2, 30)});
    auto rounded = clipOf("T_Rounded", {filled(0, 0, 70, 30, Color{250, 200, 40, 180}, 9)});
    TextDesc ts;
    ts.name = "label_txt";
    ts.w = 120, ts.h = 30;
    ts.style.size = 18;
    ts.style.shadow = true;
    ts.text = "WIN 20";
    FrameDesc texted;
    texted.texts.push_back(ts);
    auto label = clipOf("T_Label", {texted});
    auto frame = clipOf("T_Window", {FrameDesc{}});
    // The drawing put inside is 70 x 70 and fits in this 100 x 80 window at first. Moved to (60,
    // 40) later, it reaches to 130 and 110 and is cut on two sides.
    frame->setClipRect(Rect{0, 0, 100, 80});
    frame->setPosition(180, 100);
    auto inside = clipOf("T_Inside", {drawing(displayDataFile("ring.svg"), 0, 0, 70, 70)});
    frame->addChild(inside);
    root.addChild(backing);
    root.addChild(disc);
    root.addChild(ring);
    root.addChild(rounded);
    root.addChild(label);
    root.addChild(frame);
    disc->setPosition(20, 20);
    ring->setPosition(60, 40);
    rounded->setPosition(140, 20);
    label->setPosition(10, 150);
    // The first frame has no earlier one to take damage from. It has to match before the steps
    // mean anything, hence the assertion that ends the test.
    ASSERT_EQ(differences(window->renderer(), *whole->painter), "");

    Clip& text = label->require("label_txt");
    ClipMotion glide;
    // The start time is left out here because it must be the clock's value when the glide begins,
    // which the step itself fills in.
    glide.fromX = 20, glide.fromY = 20, glide.toX = 120, glide.toY = 60;
    glide.durationMs = 100;
    glide.blurY = 12;
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and their order matters: a clip is hidden before it is shown
    // again, removed before it is added back, and the glide is begun before the clock moves. They
    // hold references to this function's locals, so they can only run while it does.
    const std::vector<Step> steps{
        {"a drawing moves by a fraction of a pixel", [&] { disc->setX(20.4); }},
        {"a drawing moves over another", [&] { disc->setPosition(70, 45); }},
        {"a turned drawing is hidden", [&] { ring->setVisible(false); }},
        {"and shown again", [&] { ring->setVisible(true); }},
        {"a clip goes behind the others", [&] { root.addChildAt(ring, 1); }},
        {"and comes back in front", [&] { root.addChild(ring); }},
        {"a text changes", [&] { text.setText("WIN 4000"); }},
        {"a text empties", [&] { text.setText(""); }},
        {"a rounded fill grows", [&] { rounded->setScaleX(1.7); }},
        {"and fades", [&] { rounded->setAlpha(0.4); }},
        {"a clip is removed", [&] { rounded->removeFromParent(); }},
        {"and added back under the backing's neighbours", [&] { root.addChildAt(rounded, 1); }},
        {"a drawing is scaled", [&] { disc->setScaleX(1.5), disc->setScaleY(0.75); }},
        {"a clipped drawing moves half out of its window", [&] { inside->setPosition(60, 40); }},
        {"the window narrows", [&] { frame->setClipRect(Rect{10, 10, 60, 50}); }},
        {"the window moves", [&] { frame->setX(150); }},
        {"the window lets everything show", [&] { frame->setClipRect(std::nullopt); }},
        {"a clip moves partly off screen", [&] { ring->setPosition(290, 180); }},
        {"a drawing that cannot be found", [&] { inside->addChild(clipOf("T_Missing", {drawing("no/such.svg", 0, 0, 30, 30)})); }},
        {"a glide begins",
         [&] {
             // Taken anew in each pass, as the clock has moved on by the second one. The next two
             // steps put the glide at 50 of its 100 ms, then at 130, past its end.
             glide.startMs = loop.nowMs();
             disc->setMotion(glide);
         }},
        {"a glide half way", [&] { loop.advance(50); }},
        {"a glide after its end", [&] { loop.advance(80); }},
        {"the glide is cleared", [&] { disc->clearMotion(); }},
    };
    // The second pass starts from the scene the first one left, not from the scene built above:
    // for example, the clip window is already open and one missing drawing is already there. That
    // does no harm, since the comparison is between two painters and not with a stored picture.
    for (bool blur : {false, true}) {
        // Both painters take the same setting, or the blurred glide would differ for a reason that
        // has nothing to do with damage.
        window->renderer().motionBlur = whole->painter->motionBlur = blur;
        for (const Step& step : steps) {
            step.change();
            EXPECT_EQ(differences(window->renderer(), *whole->painter), "") << step.what << (blur ? ", blurred" : "");
        }
    }

    // A resized window is painted whole.
    SDL_SetWindowSize(window->sdlWindow(), 300, 240);
    // The second window has to follow, or differences() would stop at the unequal sizes and
    // compare no pixels.
    whole->resize(300, 240);
    // The size event is handed to the window directly, since nothing in this test takes events
    // from SDL's queue.
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    window->handleEvent(ev);
    EXPECT_EQ(differences(window->renderer(), *whole->painter), "") << "resized";
    // A small change after the full repaint shows that damage is worked out against the new size,
    // too.
    disc->setPosition(200, 200);
    EXPECT_EQ(differences(window->renderer(), *whole->painter), "") << "moved after the resize";
}

TEST_F(PaintedTwiceTest, ALoopingAnimationIsCopiedFromItsSecondRoundAndStaysExact) {
    // Neighbouring frames differ in one thing each: how opaque, which drawing,
    // its size, its angle.
    const std::string ring = displayDataFile("ring.svg"), disc = displayDataFile("disc.svg");
    std::vector<FrameDesc> pulse{drawing(ring, 0, 0, 60, 60, 0.3), drawing(ring, 0, 0, 60, 60, 0.6),
                                 drawing(disc, 0, 0, 60, 60, 0.6), drawing(disc, 0, 0, 60, 60, 0.3),
                                 drawing(ring, 0, 0, 60, 60, 0.3, 1.2), drawing(ring, 0, 0, 60, 60, 0.3, 1.2, 20)};
    Clip& root = window->stage().root();
    root.addChild(clipOf("T_Backing", {drawing(displayDataFile("disc.svg"), 0, 0, 320, 200)}));
    // This drawing and the backing lie under the whole of the pulse, which is 60 x 60 at (100,
    // 60). The pulse is translucent, so its pixels depend on what is beneath, and a kept copy is
    // only right while that stays the same.
    root.addChild(clipOf("T_Over", {drawing(displayDataFile("ring.svg"), 0, 0, 200, 200, 0.6)}));
    auto pulsing = clipOf("T_Pulse", pulse, true);
    pulsing->setPosition(100, 60);
    root.addChild(pulsing);
    // Taken before the first frame is painted, so the growth checked at the end includes all that
    // the loop adds to the cache.
    const long long cachedBefore = static_cast<long long>(window->renderer().cachedBytes());
    // Twenty-four ticks for six frames leave room for several rounds, so that frames are shown
    // again after they have been kept.
    for (int frame = 0; frame < 4 * 6; ++frame) {
        window->stage().tick();
        EXPECT_EQ(differences(window->renderer(), *whole->painter), "") << "frame " << frame;
    }
    // Equal pixels alone would also come from a renderer that kept nothing. This makes sure that
    // the kept areas were really in play.
    EXPECT_GT(window->renderer().keptAreaBytes(), 0u) << "the pulse's frames are kept";
    EXPECT_GT(static_cast<long long>(window->renderer().cachedBytes()), cachedBefore);
}

// The real app through a round of the Lumarel game: reels that glide, a win
// that pulses, the double-up's card sliding in, the lost win coming to rest.
// (The smear of running reels is made a few drawings a frame, so two painters
// that draw different frames would show it at different times; it is checked
// above, where both paint every frame.)
class PaintedTwiceAppTest : public test::SlotPageTest {
protected:
    static void SetUpTestSuite() {
        startOffscreenVideo();
    }
    // Both painters draw the app's own stage, each into a window of its own, and differ only in
    // damage tracking. This lets differences() be used as in the tests above.
    void SetUp() override {
        damaged = std::make_unique<WholePainter>(app.stage(), 1280, 720);
        damaged->painter->damageTracking = true;
        whole = std::make_unique<WholePainter>(app.stage(), 1280, 720);
    }
    void TearDown() override {
        damaged.reset();
        whole.reset();
    }
    // Frames at 60 Hz for ms of the virtual clock, every third compared (a
    // fault of the damage stays on screen until that area is painted again).
    void refresh(std::int64_t ms, const std::string& what) {
        // Time moves in whole steps of 17 ms, so a span is rounded up: 200 ms takes 12 steps and
        // moves the clock by 204 ms.
        for (std::int64_t t = 0; t < ms; t += 17) {
            app.advance(17);
            if (++frames % 3 != 0) {
                // The damaged painter must draw the uncompared frames too, so that its damage is
                // taken from one frame to the next. The whole painter can skip them, as it owes
                // nothing to its earlier frames.
                damaged->painter->render();
                continue;
            }
            const std::string d = differences(*damaged->painter, *whole->painter);
            // The assertion leaves only this function, so after a difference the test itself goes
            // on with its next step.
            ASSERT_EQ(d, "") << what << " at " << t << " ms";
        }
    }
    // Counts on from one refresh to the next, so which frames are compared does not start afresh
    // with each phase of the round.
    int frames = 0;
    std::unique_ptr<WholePainter> damaged, whole;
};

TEST_F(PaintedTwiceAppTest, ARoundLooksTheSameWhenOnlyItsDamageIsPainted) {
    open(100);
    app.press(2);
    refresh(200, "the game page");
    // Three of symbol 0 on line 1: a win of 5 at bet 1.
    nextSpin(test::columns({{2, 0, 7}, {3, 0, 6}, {4, 0, 5}, {5, 1, 4}, {6, 2, 3}}));
    app.press(7);
    refresh(test::kSpinTicks * test::kTick, "the reels");
    refresh(800, "the win presented");
    // The state is checked before the next key is pressed. In another state the key could lead
    // elsewhere, and the frames compared would not be those named in the messages.
    ASSERT_EQ(status(), GameStatus::winWaits);
    refresh(1100, "the win pulsing");
    app.press(8);
    refresh(400, "the card sliding in");
    ASSERT_EQ(status(), GameStatus::gamble);
    app.terminal().maxWin = 0;  // lost without a draw
    app.press(2);
    refresh(700, "the lost win");
    EXPECT_EQ(status(), GameStatus::idle);
}

}  // namespace
}  // namespace vs
