#pragma once
// The app's event loop: steady-clock timers, the system clock, and posted
// functions from worker threads. run() sleeps in a LoopWaiter between rounds,
// so a display can dispatch its window and input events while the loop waits.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/core/EventLoop.h"
#include "platform/core/TimerQueue.h"

namespace vs {

// How the loop sleeps. waitFor returns after at most ms milliseconds (-1: no
// timer is pending, wait until woken) or as soon as wake() is called; a wake()
// that comes before waitFor() makes the next waitFor() return at once.
class LoopWaiter {
public:
    virtual ~LoopWaiter() = default;
    virtual void waitFor(std::int64_t ms) = 0;
    // Safe from any thread.
    virtual void wake() = 0;
};

class ConditionLoopWaiter : public LoopWaiter {
public:
    void waitFor(std::int64_t ms) override;
    void wake() override;

private:
    std::mutex mutex_;
    std::condition_variable cv_;
    bool woken_ = false;
};

class RealEventLoop : public EventLoop {
public:
    RealEventLoop();  // with a ConditionLoopWaiter
    explicit RealEventLoop(LoopWaiter& waiter);
    ~RealEventLoop() override;

    TimerId setInterval(std::int64_t ms, std::function<void()> fn) override;
    TimerId setTimeout(std::int64_t ms, std::function<void()> fn) override;
    void cancel(TimerId id) override;
    void post(std::function<void()> fn) override;
    std::int64_t nowMs() const override;
    LocalTimeOfDay localTimeOfDay() const override;

    // Runs rounds of due timers and posted functions until quit().
    void run();
    // Safe from any thread; run() returns after the current callback (at once
    // when quit() came before it).
    void quit();
    bool quitting() const { return quit_.load(); }
    // One round without sleeping: posted functions, then the timers due now,
    // then what they posted. Returns how many callbacks ran.
    int runOnce();
    // Milliseconds until the next timer is due (0 when overdue), -1 without timers.
    std::int64_t msUntilNextTimer() const;
    // Steady milliseconds, the timers' clock.
    std::int64_t steadyMs() const;

private:
    int runPosted();
    std::unique_ptr<LoopWaiter> ownWaiter_;
    LoopWaiter& waiter_;
    TimerQueue timers_;
    std::mutex mutex_;
    std::deque<std::function<void()>> pending_;
    std::atomic<bool> quit_{false};
};

}  // namespace vs
