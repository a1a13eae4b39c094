#pragma once
// Runs the app's event loop in a browser page, which must never block: each
// step dispatches the window's queued input, runs one round of the loop and
// draws what changed, then arranges the next step for when it is needed -
// the next animation frame while something moves on screen, a time-out at
// the next timer's due time otherwise, and at once for input or a posted
// function. A page with nothing due does nothing at all.
//
// A hidden page (another tab, a locked phone) is a lost focus: the app is
// told as it is on the desktop, and nothing is drawn until the page shows again.

#include <cstdint>
#include <functional>

#include "platform/core/RealEventLoop.h"

namespace vs {

class SdlWindow;

class BrowserLoop : public LoopWaiter {
public:
    BrowserLoop();
    // Starts stepping loop and window; both must live as long as the page.
    void start(RealEventLoop& loop, SdlWindow& window);

    // LoopWaiter: a posted function asks for a step at once. The browser's
    // loop never sleeps in waitFor.
    void waitFor(std::int64_t) override {}
    void wake() override { stepSoon(0); }

    // No more steps: the game has ended.
    void stop();

    // Each presented frame's time (performance.now()), how long its step took
    // (input, timers, drawing and presenting) and whether it went on with a
    // glide (drawn on a frame callback while something moved: the reels
    // spinning), for the page's figures. The interval up to such a frame is
    // one the display waited for a moving picture; the first frame of a glide
    // follows a still screen (between two rounds, say) and does not.
    std::function<void(double atMs, double tookMs, bool continuesGlide)> onFramePresented;

    // The browser's callbacks.
    void pageVisibility(bool hidden);
    void inputArrived();
    void timeoutFired();
    // fromFrame: called on the browser's frame callback.
    void step(bool fromFrame);

private:
    void stepSoon(std::int64_t ms);

    RealEventLoop* loop_ = nullptr;
    SdlWindow* window_ = nullptr;
    bool hidden_ = false;
    bool stopped_ = false;
    bool inStep_ = false;
    long timeoutId_ = 0;
    double timeoutAtMs_ = 0;
};

}  // namespace vs
