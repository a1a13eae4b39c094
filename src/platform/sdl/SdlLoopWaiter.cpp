/*
 * Sleeps in SDL's event queue on behalf of the event loop. Each waitFor() first lets the window
 * render, then waits no longer than the next timer or frame allows, and passes what arrived to the
 * window. wake() cuts the sleep short with an event of a type registered in the constructor, which
 * dispatch() drops.
 */
#include "platform/sdl/SdlLoopWaiter.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <string>

#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlWindow.h"

namespace vs {

SdlLoopWaiter::SdlLoopWaiter() {
    if (!initSdl(SDL_INIT_EVENTS))
        throw std::runtime_error(std::string("SDL events: ") + SDL_GetError());
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ == static_cast<std::uint32_t>(-1)) throw std::runtime_error("SDL: no user event left");
}

SdlLoopWaiter::~SdlLoopWaiter() = default;

void SdlLoopWaiter::wake() {
    SDL_Event ev;
    SDL_zero(ev);
    ev.type = wakeEvent_;
    SDL_PushEvent(&ev);
}

void SdlLoopWaiter::dispatch(const SDL_Event& ev) {
    if (ev.type == wakeEvent_) return;
    if (window_) window_->handleEvent(ev);
}

void SdlLoopWaiter::waitFor(std::int64_t ms) {
    // The round that just ran may have changed the display: show it before
    // sleeping, and wake for the next frame while something glides.
    if (window_) {
        window_->renderIfChanged();
        const std::int64_t frame = window_->msUntilNextFrame();
        // A negative ms means no timer: with ms = -1 and a frame due in 16 the wait becomes 16.
        if (frame >= 0 && (ms < 0 || frame < ms)) ms = frame;
    }
    SDL_Event ev;
    int got = 0;
    if (ms < 0)
        got = SDL_WaitEvent(&ev);
    else if (ms == 0)
        got = SDL_PollEvent(&ev);
    else
        got = SDL_WaitEventTimeout(&ev, static_cast<int>(std::min<std::int64_t>(ms, INT_MAX)));
    if (!got) return;
    // Empties the queue before the loop's next round.
    do {
        dispatch(ev);
    } while (SDL_PollEvent(&ev));
}

}  // namespace vs
