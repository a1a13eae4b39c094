#pragma once
// The app's one thread: timers, completions posted by workers, and the clocks.
// Everything the game does runs inside a callback of this loop.

#include <cstdint>
#include <functional>

namespace vs {

using TimerId = std::uint64_t;   // 0 is never a live timer
constexpr TimerId kNoTimer = 0;

struct LocalTimeOfDay {
    int hours = 0, minutes = 0, seconds = 0, milliseconds = 0;
};

class EventLoop {
public:
    virtual ~EventLoop() = default;

    // Repeating timer: fn runs every ms milliseconds until cancelled.
    virtual TimerId setInterval(std::int64_t ms, std::function<void()> fn) = 0;
    // One-shot timer: fn runs once after ms milliseconds.
    virtual TimerId setTimeout(std::int64_t ms, std::function<void()> fn) = 0;
    // Cancelling an unknown, fired or already cancelled id does nothing.
    // A cancelled timer's callback never runs afterwards, even if it was due.
    virtual void cancel(TimerId id) = 0;

    // The only call that is safe from another thread: runs fn on the loop thread soon.
    virtual void post(std::function<void()> fn) = 0;

    // System clock, milliseconds since 1970-01-01 UTC.
    virtual std::int64_t nowMs() const = 0;
    virtual LocalTimeOfDay localTimeOfDay() const = 0;
};

}  // namespace vs
