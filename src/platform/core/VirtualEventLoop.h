#pragma once
// An event loop on a virtual clock for tests: time stands still until advance()
// moves it, firing every timer that falls due on the way in time order. Posted
// functions (also from real worker threads) run during advance() and
// runPending(); waitForPosted() lets a test wait in real time for a worker.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/core/EventLoop.h"
#include "platform/core/TimerQueue.h"

namespace vs {

class VirtualEventLoop : public EventLoop {
public:
    // startWallMs: what nowMs() reads at virtual time 0 (ms since 1970 UTC).
    explicit VirtualEventLoop(std::int64_t startWallMs = 1700000000000LL);

    TimerId setInterval(std::int64_t ms, std::function<void()> fn) override;
    TimerId setTimeout(std::int64_t ms, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    void post(std::function<void()> fn) override;
    std::int64_t nowMs() const override { return startWallMs_ + now_; }
    // The time of day of nowMs() in UTC.
    LocalTimeOfDay localTimeOfDay() const override;

    // Virtual milliseconds since the loop was made.
    std::int64_t now() const { return now_; }
    void setWallClock(std::int64_t wallMsAtNow) { startWallMs_ = wallMsAtNow - now_; }

    // Moves the clock forward by ms, running posted functions and every timer
    // due on the way (a timer armed during the advance runs too when it falls
    // due inside it). Ends with the clock at exactly now() + ms.
    void advance(std::int64_t ms);
    // Runs posted functions (and those they post) without moving the clock;
    // returns how many ran.
    int runPending();
    // Waits up to timeoutMs of real time for at least one posted function, then
    // runs what is pending. False when nothing arrived.
    bool waitForPosted(std::int64_t timeoutMs);
    // Keeps running posted functions for up to realMs of real time, returning
    // as soon as done() holds (checked after each batch). Returns done().
    bool runPendingUntil(const std::function<bool()>& done, std::int64_t realMs);

    std::size_t activeTimers() const { return timers_.size(); }
    bool hasTimer(TimerId id) const { return timers_.contains(id); }
    bool hasPending() const;

private:
    std::int64_t startWallMs_;
    std::int64_t now_ = 0;
    TimerQueue timers_;
    mutable std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::function<void()>> pending_;
};

}  // namespace vs
