#pragma once
// Lets the event loop sleep in SDL's event queue: window and input events are
// dispatched to the window while the loop waits for its next timer, the window
// renders whatever the last round changed, and wake() from any thread pushes a
// user event that ends the wait.

#include <cstdint>

#include "platform/core/RealEventLoop.h"

union SDL_Event;

namespace vs {

class SdlWindow;

class SdlLoopWaiter : public LoopWaiter {
public:
    // Initialises SDL's event subsystem when needed.
    SdlLoopWaiter();
    ~SdlLoopWaiter() override;

    // The window that receives events and renders; may be set after the loop is made.
    void setWindow(SdlWindow* window) { window_ = window; }

    void waitFor(std::int64_t ms) override;
    void wake() override;

private:
    void dispatch(const SDL_Event& ev);
    SdlWindow* window_ = nullptr;
    std::uint32_t wakeEvent_ = 0;
};

}  // namespace vs
