/*
 * Runs the event loop on real time and checks timer order, sleeping, waking and quitting. A
 * recording waiter stands between the loop and the real sleep, so tests can see how long the loop
 * asked to wait and whether a post woke it. Each run() ends through quit(), called from a timer or
 * a posted callback, or before the run starts. Time checks use bounds rather than exact values,
 * since the machine may be slow.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/core/RealEventLoop.h"

namespace vs {
namespace {

// Sleeps like the default waiter and records what the loop asked for.
class RecordingWaiter : public LoopWaiter {
public:
    // The wait is recorded before sleeping, and the lock is released first, so that a snapshot
    // from another thread is not held up for the whole sleep.
    void waitFor(std::int64_t ms) override {
        {
            std::lock_guard<std::mutex> lock(m);
            waits.push_back(ms);
        }
        inner.waitFor(ms);
    }
    void wake() override {
        // A post calls this from the worker thread, hence the atomic counter.
        wakes.fetch_add(1);
        inner.wake();
    }
    std::vector<std::int64_t> snapshot() {
        std::lock_guard<std::mutex> lock(m);
        return waits;
    }
    std::mutex m;
    std::vector<std::int64_t> waits;
    std::atomic<int> wakes{0};
    ConditionLoopWaiter inner;
};

TEST(RealEventLoop, RunsTimersInOrderUntilQuit) {
    RealEventLoop loop;
    std::vector<int> order;
    int ticks = 0;
    TimerId tick = kNoTimer;
    // The callback captures tick by reference and needs the id to cancel itself. Nothing fires
    // before run(), so the id is assigned by then.
    tick = loop.setInterval(5, [&] {
        if (++ticks == 3) loop.cancel(tick);
    });
    loop.setTimeout(20, [&] { order.push_back(2); });
    loop.setTimeout(10, [&] { order.push_back(1); });
    loop.setTimeout(40, [&] {
        order.push_back(3);
        loop.quit();
    });
    auto start = std::chrono::steady_clock::now();
    loop.run();
    auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ticks, 3);
    EXPECT_GE(elapsed, std::chrono::milliseconds(40));
}

TEST(RealEventLoop, IdleLoopSleepsUntilAPostWakesIt) {
    RecordingWaiter waiter;
    RealEventLoop loop(waiter);
    std::thread::id ranOn;
    std::thread worker([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        loop.post([&] {
            ranOn = std::this_thread::get_id();
            loop.quit();
        });
    });
    loop.run();
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    auto waits = waiter.snapshot();
    ASSERT_FALSE(waits.empty());
    EXPECT_EQ(waits.front(), -1);  // no timer: wait for a wake, no polling
    // A few wake-ups are tolerated, but a loop that polled through the worker's 30 ms sleep would
    // go over this.
    EXPECT_LE(waits.size(), 3u);
    EXPECT_GE(waiter.wakes.load(), 1);
}

TEST(RealEventLoop, WaitsNoLongerThanTheNextTimer) {
    RecordingWaiter waiter;
    RealEventLoop loop(waiter);
    loop.setTimeout(50, [&] { loop.quit(); });
    loop.run();
    auto waits = waiter.snapshot();
    ASSERT_FALSE(waits.empty());
    EXPECT_GE(waits.front(), 0);
    EXPECT_LE(waits.front(), 51);  // armed from the next whole millisecond
}

TEST(RealEventLoop, QuitBeforeRunReturnsAtOnceAndRunOnceRunsDueWork) {
    RealEventLoop loop;
    loop.quit();
    loop.run();  // must not block
    int ran = 0;
    loop.post([&] { ++ran; });
    // Adds 100 so that a cancelled timer that still ran would show in the total. The expected 2 is
    // the post plus the remaining timer.
    TimerId cancelled = loop.setTimeout(0, [&] { ran += 100; });
    loop.setTimeout(0, [&] { ++ran; });
    loop.cancel(cancelled);
    // Lets real time pass so that the zero-delay timer is due when runOnce looks.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(loop.runOnce(), 2);
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(loop.msUntilNextTimer(), -1);
}

TEST(RealEventLoop, SystemClockIsWallTime) {
    RealEventLoop loop;
    auto sys = std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    EXPECT_NEAR(static_cast<double>(loop.nowMs()), static_cast<double>(sys), 5000.0);
    LocalTimeOfDay t = loop.localTimeOfDay();
    EXPECT_GE(t.hours, 0);
    EXPECT_LT(t.hours, 24);
    EXPECT_LT(t.milliseconds, 1000);
}

}  // namespace
}  // namespace vs
