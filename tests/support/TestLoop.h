#pragma once
// A small real-time event loop for tests that talk to real worker threads:
// workers post from any thread; the test thread runs what arrived with
// runUntil(). Timers run on the steady clock inside runUntil() too.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/core/EventLoop.h"
#include "platform/core/TimerQueue.h"

namespace vs {

class TestLoop : public EventLoop {
public:
    TimerId setInterval(std::int64_t ms, std::function<void()> fn) override {
        return timers_.add(steadyMs() + ms, ms, std::move(fn));
    }
    TimerId setTimeout(std::int64_t ms, std::function<void()> fn) override {
        return timers_.add(steadyMs() + ms, 0, std::move(fn));
    }
    void cancel(TimerId id) override { timers_.cancel(id); }
    void post(std::function<void()> fn) override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            posted_.push_back(std::move(fn));
        }
        cv_.notify_one();
    }
    std::int64_t nowMs() const override {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
    LocalTimeOfDay localTimeOfDay() const override { return timeOfDay; }
    LocalTimeOfDay timeOfDay;  // what localTimeOfDay() answers

    // Runs posted functions and due timers until done() holds or timeoutMs of
    // real time pass. Returns done().
    bool runUntil(const std::function<bool()>& done, std::int64_t timeoutMs = 5000) {
        const std::int64_t deadline = steadyMs() + timeoutMs;
        while (!done()) {
            if (steadyMs() >= deadline) return false;
            runOnce(std::min<std::int64_t>(deadline - steadyMs(), 10));
        }
        return true;
    }
    // Runs what is pending now (waiting up to waitMs for something to arrive).
    int runOnce(std::int64_t waitMs = 0) {
        std::deque<std::function<void()>> batch;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            if (posted_.empty() && waitMs > 0)
                cv_.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !posted_.empty(); });
            batch.swap(posted_);
        }
        int ran = 0;
        for (auto& fn : batch) fn(), ++ran;
        while (auto fired = timers_.popDue(steadyMs(), steadyMs())) fired->fn(), ++ran;
        return ran;
    }

private:
    static std::int64_t steadyMs() {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    TimerQueue timers_;
    std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<std::function<void()>> posted_;
};

}  // namespace vs
