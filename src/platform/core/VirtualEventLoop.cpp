/*
 * Runs timers and posted functions on the calling thread, with a virtual clock that advance()
 * alone moves. advance() alternates between emptying pending_ and taking the next due timer, until
 * neither is left up to its target. Worker threads come in through post(), so mutex_ guards
 * pending_; the clock and the timers have no lock and belong to the loop's own thread.
 */
#include "platform/core/VirtualEventLoop.h"

#include <algorithm>
#include <chrono>

namespace vs {

namespace {
// A function that keeps posting itself must not hang a test.
constexpr int kMaxPostedPerRun = 1000000;
}  // namespace

VirtualEventLoop::VirtualEventLoop(std::int64_t startWallMs) : startWallMs_(startWallMs) {}

TimerId VirtualEventLoop::setInterval(std::int64_t ms, std::function<void()> fn) {
    std::int64_t every = std::max<std::int64_t>(1, ms);
    return timers_.add(now_ + every, every, std::move(fn));
}

TimerId VirtualEventLoop::setTimeout(std::int64_t ms, std::function<void()> fn) {
    return timers_.add(now_ + std::max<std::int64_t>(0, ms), 0, std::move(fn));
}

void VirtualEventLoop::cancel(TimerId id) { timers_.cancel(id); }

void VirtualEventLoop::post(std::function<void()> fn) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back(std::move(fn));
    }
    posted_.notify_all();
}

bool VirtualEventLoop::hasPending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return !pending_.empty();
}

LocalTimeOfDay VirtualEventLoop::localTimeOfDay() const {
    std::int64_t ms = nowMs() % 86400000LL;
    // The remainder keeps its sign in C++, so a time before 1970 is lifted into the day: -1 ms
    // becomes 23:59:59.999.
    if (ms < 0) ms += 86400000LL;
    LocalTimeOfDay t;
    t.hours = static_cast<int>(ms / 3600000);
    t.minutes = static_cast<int>(ms / 60000 % 60);
    t.seconds = static_cast<int>(ms / 1000 % 60);
    t.milliseconds = static_cast<int>(ms % 1000);
    return t;
}

int VirtualEventLoop::runPending() {
    int ran = 0;
    while (ran < kMaxPostedPerRun) {
        std::function<void()> fn;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (pending_.empty()) break;
            fn = std::move(pending_.front());
            pending_.pop_front();
        }
        // Runs after the lock is released, so that fn can call post() without a deadlock.
        fn();
        ++ran;
    }
    return ran;
}

void VirtualEventLoop::advance(std::int64_t ms) {
    const std::int64_t target = now_ + std::max<std::int64_t>(0, ms);
    for (;;) {
        runPending();
        auto fired = timers_.popDue(target);
        if (!fired) {
            // A worker may have posted since runPending() returned; that runs before the clock
            // goes on to target.
            if (hasPending()) continue;
            break;
        }
        // The clock reads the due time during the callback, so a 50 ms timeout armed by a timer
        // due at 100 falls due at 150.
        now_ = fired->dueMs;
        fired->fn();
    }
    now_ = target;
}

bool VirtualEventLoop::waitForPosted(std::int64_t timeoutMs) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate ends the wait at once when something is already pending, and ignores
        // spurious wakes.
        posted_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !pending_.empty(); });
    }
    return runPending() > 0;
}

bool VirtualEventLoop::runPendingUntil(const std::function<bool()>& done, std::int64_t realMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(realMs);
    runPending();
    while (!done()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        waitForPosted(left.count());
    }
    return done();
}

}  // namespace vs
