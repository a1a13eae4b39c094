/*
 * Runs posted functions and due timers in rounds on the thread that calls run(), and sleeps in the
 * waiter between rounds. Other threads hand in work through post(), which queues it under the
 * mutex and then wakes the waiter; the timer queue is used without that lock. Timers follow the
 * steady clock while nowMs() and localTimeOfDay() read the system clock, so setting the system
 * clock does not move a timer.
 */
#include "platform/core/RealEventLoop.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace vs {

void ConditionLoopWaiter::waitFor(std::int64_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (ms < 0)
        cv_.wait(lock, [this] { return woken_; });
    else
        cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return woken_; });
    // Cleared after a timeout too; several wakes before this point count as one.
    woken_ = false;
}

void ConditionLoopWaiter::wake() {
    {
        // The flag changes under the lock, so a wake cannot slip in between the waiter's check of
        // it and its sleep.
        std::lock_guard<std::mutex> lock(mutex_);
        woken_ = true;
    }
    cv_.notify_all();
}

RealEventLoop::RealEventLoop() : ownWaiter_(std::make_unique<ConditionLoopWaiter>()), waiter_(*ownWaiter_) {}

RealEventLoop::RealEventLoop(LoopWaiter& waiter) : waiter_(waiter) {}

RealEventLoop::~RealEventLoop() = default;

namespace {
std::int64_t steadyUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}
// Timers are armed from the next whole millisecond, so that none fires early.
std::int64_t armBaseMs() { return (steadyUs() + 999) / 1000; }
}  // namespace

std::int64_t RealEventLoop::steadyMs() const { return steadyUs() / 1000; }

TimerId RealEventLoop::setInterval(std::int64_t ms, std::function<void()> fn) {
    // setTimeout() passes a period of 0, so an interval is raised to at least 1 ms to stay apart
    // from it.
    std::int64_t every = std::max<std::int64_t>(1, ms);
    // With the clock at 5000.2 ms the base is 5001, so a 10 ms interval first falls due at 5011.
    return timers_.add(armBaseMs() + every, every, std::move(fn));
}

TimerId RealEventLoop::setTimeout(std::int64_t ms, std::function<void()> fn) {
    return timers_.add(armBaseMs() + std::max<std::int64_t>(0, ms), 0, std::move(fn));
}

void RealEventLoop::cancel(TimerId id) { timers_.cancel(id); }

void RealEventLoop::post(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    waiter_.wake();
}

std::int64_t RealEventLoop::nowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

LocalTimeOfDay RealEventLoop::localTimeOfDay() const {
    std::int64_t ms = nowMs();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&secs, &tm);
    LocalTimeOfDay t;
    t.hours = tm.tm_hour;
    t.minutes = tm.tm_min;
    t.seconds = tm.tm_sec;
    t.milliseconds = static_cast<int>(ms % 1000);
    return t;
}

int RealEventLoop::runPosted() {
    // Only what was posted before this round starts runs in it, so a function
    // that posts itself cannot starve the timers.
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Swapping lets the functions run without the lock held, so they can call post()
        // themselves without a deadlock.
        batch.swap(pending_);
    }
    int ran = 0;
    for (auto& fn : batch) {
        if (quit_.load()) {
            // Keep what did not run for a later run().
            std::lock_guard<std::mutex> lock(mutex_);
            // Goes from the back down to the first function that did not run, so the rest lands
            // ahead of newer posts in its old order: if only A of A, B, C ran, C is pushed and
            // then B, giving B, C.
            for (auto it = batch.end(); it != batch.begin() + ran;) pending_.push_front(std::move(*--it));
            break;
        }
        fn();
        ++ran;
    }
    return ran;
}

int RealEventLoop::runOnce() {
    int ran = runPosted();
    const std::int64_t limit = steadyMs();
    while (!quit_.load()) {
        auto fired = timers_.popDue(limit, steadyMs());
        if (!fired) break;
        fired->fn();
        ++ran;
    }
    if (!quit_.load()) ran += runPosted();
    return ran;
}

std::int64_t RealEventLoop::msUntilNextTimer() const {
    auto due = timers_.nextDue();
    if (!due) return -1;
    // Rounded up, since a sleep cut to whole milliseconds would end just before the timer is due
    // and make the loop spin: 1500 us left gives 2, not 1.
    return std::max<std::int64_t>(0, (*due * 1000 - steadyUs() + 999) / 1000);
}

void RealEventLoop::run() {
    while (!quit_.load()) {
        runOnce();
        if (quit_.load()) break;
        bool posted;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            posted = !pending_.empty();
        }
        // Work posted during the round runs without a sleep first. A post() that comes after this
        // check still wakes the waiter, so the wait below ends at once.
        if (posted) continue;
        waiter_.waitFor(msUntilNextTimer());
    }
    // A quit ends one run(); a later run() goes on with what is left.
    quit_.store(false);
}

void RealEventLoop::quit() {
    // Set before the wake, so that the woken loop sees it.
    quit_.store(true);
    waiter_.wake();
}

}  // namespace vs
