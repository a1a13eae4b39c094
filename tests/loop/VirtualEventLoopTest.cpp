/*
 * Drives the event loop on a clock that moves only when a test advances it, so firing times can be
 * checked to the millisecond. Callbacks record their name and the virtual time, and the tests
 * compare that trace with the expected order. Covered are ties, cancelling from inside a callback,
 * timers armed during an advance and the wall clock. The last test uses a real thread, because
 * posts may come from outside the loop's own thread.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/VirtualEventLoop.h"

namespace vs {
namespace {

struct Trace {
    VirtualEventLoop& loop;
    std::vector<std::string> lines;
    // The returned callback keeps a pointer to this Trace and reads the time when it fires, so the
    // Trace must stay in place until the loop has finished with it.
    std::function<void()> mark(const std::string& name) {
        return [this, name] { lines.push_back(name + "@" + std::to_string(loop.now())); };
    }
};

TEST(VirtualEventLoop, FiresInTimeOrderAndSameTimeInArmingOrder) {
    VirtualEventLoop loop;
    Trace t{loop, {}};
    loop.setTimeout(30, t.mark("a"));
    loop.setTimeout(10, t.mark("b"));
    loop.setTimeout(10, t.mark("c"));
    loop.setInterval(10, t.mark("d"));
    loop.advance(30);
    // d re-armed at 20 is armed after a, so a goes first at 30.
    EXPECT_EQ(t.lines, (std::vector<std::string>{"b@10", "c@10", "d@10", "d@20", "a@30", "d@30"}));
    EXPECT_EQ(loop.now(), 30);
    loop.advance(25);
    EXPECT_EQ(t.lines.back(), "d@50");
    // From 30 the advance ends at 55, although the last timer fired at 50: the clock goes to the
    // end of the span.
    EXPECT_EQ(loop.now(), 55);
}

TEST(VirtualEventLoop, CancelInsideACallbackStopsATimerDueAtTheSameMoment) {
    VirtualEventLoop loop;
    Trace t{loop, {}};
    TimerId second = kNoTimer;
    loop.setTimeout(10, [&] {
        t.lines.push_back("first");
        loop.cancel(second);
    });
    // Armed after the first timer for the same moment, so it is next in line when the first
    // callback cancels it.
    second = loop.setTimeout(10, t.mark("second"));
    loop.advance(100);
    EXPECT_EQ(t.lines, (std::vector<std::string>{"first"}));
    EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST(VirtualEventLoop, IntervalThatCancelsItselfRunsNoMore) {
    VirtualEventLoop loop;
    int runs = 0;
    TimerId id = kNoTimer;
    id = loop.setInterval(40, [&] {
        if (++runs == 3) loop.cancel(id);
    });
    loop.advance(1000);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(loop.hasTimer(id));
}

TEST(VirtualEventLoop, TimersArmedDuringAnAdvanceRunWhenDueInsideIt) {
    VirtualEventLoop loop;
    Trace t{loop, {}};
    loop.setTimeout(10, [&] {
        loop.setTimeout(0, t.mark("zero"));
        loop.setTimeout(5, t.mark("five"));
        loop.setTimeout(50, t.mark("late"));
    });
    loop.post([&] { loop.setTimeout(0, t.mark("fromPost")); });
    loop.advance(20);
    // The post runs before time moves, at 0. The timers armed at 10 fall due at 10, 15 and 60, and
    // the last lies beyond the advance to 20.
    EXPECT_EQ(t.lines, (std::vector<std::string>{"fromPost@0", "zero@10", "five@15"}));
    loop.advance(40);
    EXPECT_EQ(t.lines.back(), "late@60");
}

TEST(VirtualEventLoop, CancellingUnknownOrFiredTimersDoesNothing) {
    VirtualEventLoop loop;
    int runs = 0;
    TimerId once = loop.setTimeout(5, [&] { ++runs; });
    loop.advance(5);
    loop.cancel(once);
    loop.cancel(kNoTimer);
    loop.cancel(12345);
    TimerId other = loop.setTimeout(5, [&] { ++runs; });
    // Ids are not reused here, so cancelling with the stale id could not hit the new timer.
    EXPECT_NE(other, once);
    loop.advance(5);
    EXPECT_EQ(runs, 2);
}

TEST(VirtualEventLoop, WallClockAndTimeOfDayFollowTheVirtualClock) {
    VirtualEventLoop loop(1704272400000LL);  // Wednesday 2024-01-03 09:00:00 UTC
    // 3723004 ms is 1 h, 2 min, 3 s and 4 ms, which takes 09:00 to 10:02:03.004.
    loop.advance(3723004);
    EXPECT_EQ(loop.nowMs(), 1704272400000LL + 3723004);
    LocalTimeOfDay t = loop.localTimeOfDay();
    EXPECT_EQ(t.hours, 10);
    EXPECT_EQ(t.minutes, 2);
    EXPECT_EQ(t.seconds, 3);
    EXPECT_EQ(t.milliseconds, 4);
}

TEST(VirtualEventLoop, PostsFromWorkerThreadsRunOnTheCallingThread) {
    VirtualEventLoop loop;
    std::thread::id ranOn;
    int ran = 0;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            loop.post([&] {
                ranOn = std::this_thread::get_id();
                ++ran;
            });
    });
    // The callbacks run on this thread, so ran and ranOn need no lock.
    EXPECT_TRUE(loop.runPendingUntil([&] { return ran == 3; }, 5000));
    worker.join();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(loop.waitForPosted(1));
}

}  // namespace
}  // namespace vs
