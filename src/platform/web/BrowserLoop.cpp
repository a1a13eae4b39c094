#include "platform/web/BrowserLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/html5.h>

#include "platform/sdl/SdlWindow.h"

namespace vs {

namespace {
int onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    static_cast<BrowserLoop*>(self)->pageVisibility(e->hidden != 0);
    return 0;
}
int onSdlEvent(void* self, SDL_Event*) {
    static_cast<BrowserLoop*>(self)->inputArrived();
    return 0;
}
bool g_frameAsked = false;
int onFrame(double, void* self) {
    g_frameAsked = false;
    static_cast<BrowserLoop*>(self)->step(true);
    return 0;
}
void onTimeout(void* self) { static_cast<BrowserLoop*>(self)->timeoutFired(); }
}  // namespace

BrowserLoop::BrowserLoop() = default;

void BrowserLoop::start(RealEventLoop& loop, SdlWindow& window) {
    loop_ = &loop;
    window_ = &window;
    // Input that arrives between steps asks for one; SDL queues it until then.
    SDL_AddEventWatch(onSdlEvent, this);
    // In place of SDL's own visibility handler, which only reports the page shown or hidden.
    emscripten_set_visibilitychange_callback(this, 0, onVisibility);
    EmscriptenVisibilityChangeEvent now;
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS) hidden_ = now.hidden != 0;
    // A page opened behind another tab starts as a lost focus.
    if (hidden_ && window_->onDeactivate) window_->onDeactivate();
    stepSoon(0);
}

void BrowserLoop::stop() {
    stopped_ = true;
    if (timeoutId_ != 0) emscripten_clear_timeout(timeoutId_);
    timeoutId_ = 0;
}

void BrowserLoop::timeoutFired() {
    timeoutId_ = 0;
    step(false);
}

void BrowserLoop::inputArrived() {
    if (!inStep_) stepSoon(0);
}

void BrowserLoop::pageVisibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (!window_) return;
    if (hidden) {
        if (window_->onDeactivate) window_->onDeactivate();
    } else {
        window_->renderer().invalidate();
        if (window_->onActivate) window_->onActivate();
    }
    stepSoon(0);
}

// A time-out already due sooner stays; a later one is moved up.
void BrowserLoop::stepSoon(std::int64_t ms) {
    if (!loop_ || stopped_) return;
    const double at = emscripten_get_now() + static_cast<double>(ms);
    if (timeoutId_ != 0) {
        if (timeoutAtMs_ <= at) return;
        emscripten_clear_timeout(timeoutId_);
    }
    timeoutAtMs_ = at;
    timeoutId_ = emscripten_set_timeout(onTimeout, static_cast<double>(ms), this);
}

void BrowserLoop::step(bool fromFrame) {
    if (stopped_) return;
    inStep_ = true;
    const double startedMs = emscripten_get_now();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) window_->handleEvent(ev);
    loop_->runOnce();
    const bool drawing = !hidden_;
    // While something glides, frames are drawn on the browser's frame
    // callback alone, one per refresh; a step for a timer or input between
    // two of them leaves its change to the next.
    const bool gliding = window_->msUntilNextFrame() >= 0;
    if (drawing && (fromFrame || !gliding) && window_->renderIfChanged() && onFramePresented) {
        const double now = emscripten_get_now();
        onFramePresented(now, now - startedMs, fromFrame && gliding);
    }
    inStep_ = false;

    // The next step: a frame while something glides (the browser's frame
    // callback keeps to the display's refresh), else the next timer.
    const std::int64_t timer = loop_->msUntilNextTimer();
    const std::int64_t frame = drawing ? window_->msUntilNextFrame() : -1;
    if (frame >= 0 && !g_frameAsked) {
        g_frameAsked = true;
        emscripten_request_animation_frame(onFrame, this);
    }
    if (timer >= 0 && (frame < 0 || timer < frame)) stepSoon(timer);
}

}  // namespace vs
