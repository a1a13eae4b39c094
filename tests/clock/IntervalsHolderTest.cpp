/*
 * Checks how named timers are filed, replaced, cancelled and forgotten. Each test files callbacks
 * under names in a holder, advances the virtual loop, and compares what ran and when with the
 * names and loop timers that remain. The later tests change the holder from inside its own
 * callbacks, where a timer may be removed or re-filed while it is running.
 */
#include "client/IntervalsHolder.h"

#include "clock/ClockFixture.h"

namespace vs {
namespace {

using Holder = test::ClockFixture;

// The first callback under each name must not run at all: f would be due at 40 and t1 at 30. What
// remains after 300 ms is the one interval, since t2 has fired.
TEST_F(Holder, AddingUnderATakenNameReplacesTheTimer) {
    IntervalsHolder h;
    std::vector<std::string> runs;
    h.addInterval("X", 40, [&] { runs.push_back("f@" + std::to_string(loop.now())); });
    h.addInterval("X", 100, [&] { runs.push_back("g@" + std::to_string(loop.now())); });
    h.addTimeout("T", 30, [&] { runs.push_back("t1"); });
    h.addTimeout("T", 50, [&] { runs.push_back("t2@" + std::to_string(loop.now())); });
    loop.advance(300);
    EXPECT_EQ(runs, (std::vector<std::string>{"t2@50", "g@100", "g@200", "g@300"}));
    EXPECT_EQ(loop.activeTimers(), 1u);
}

TEST_F(Holder, RepeatingAndOneShotNamesAreSeparate) {
    IntervalsHolder h;
    int f = 0, g = 0;
    h.addTimeout("X", 1000, [&] { ++f; });
    h.addInterval("X", 40, [&] { ++g; });
    loop.advance(1000);
    EXPECT_EQ(f, 1);
    // 1000 / 40 = 25 runs, the one due at 1000 included.
    EXPECT_EQ(g, 25);
    EXPECT_FALSE(h.hasTimeout("X"));  // fired, so forgotten
    EXPECT_TRUE(h.hasInterval("X"));
    h.removeTimeout("X");  // nothing to cancel: the interval stays
    h.removeInterval("nothing");
    loop.advance(40);
    EXPECT_EQ(g, 26);
}

TEST_F(Holder, ClearAllEndsEveryTimerAndName) {
    IntervalsHolder h;
    int runs = 0;
    h.addInterval("A", 10, [&] { ++runs; });
    h.addTimeout("B", 10, [&] { ++runs; });
    h.addTimeout("C", 500, [&] { ++runs; });
    h.clearAll();
    loop.advance(1000);
    EXPECT_EQ(runs, 0);
    EXPECT_FALSE(h.hasInterval("A") || h.hasTimeout("B") || h.hasTimeout("C"));
    EXPECT_EQ(loop.activeTimers(), 0u);
}

TEST_F(Holder, CallbacksMayCancelThemselvesAndStartTheNextStep) {
    IntervalsHolder h;
    int counted = 0;
    std::vector<std::string> steps;
    h.addInterval("CountUp", 40, [&] {
        // Runs at 40, 80 and 120; the third removes its own interval, so counted stays at 3. Next
        // has no delay and still reads 120, while Again fires at 130 and its successor at 140.
        if (++counted < 3) return;
        h.removeInterval("CountUp");
        h.addTimeout("Next", 0, [&] { steps.push_back("next@" + std::to_string(loop.now())); });
        // A timeout re-filed under its own name from inside it stays filed.
        h.addTimeout("Again", 10, [&] { h.addTimeout("Again", 10, [&] { steps.push_back("again2"); }); });
    });
    loop.advance(200);
    EXPECT_EQ(counted, 3);
    EXPECT_EQ(steps, (std::vector<std::string>{"next@120", "again2"}));
    EXPECT_FALSE(h.hasTimeout("Again"));
}

TEST_F(Holder, ClearAllFromInsideACallbackStopsTimersDueAtTheSameMoment) {
    IntervalsHolder h;
    int later = 0;
    // Filed before SameTime, and it runs first at 100: the timeout and the tick due at that same
    // moment are then already cancelled.
    h.addTimeout("Switch", 100, [&] { h.clearAll(); });
    h.addTimeout("SameTime", 100, [&] { ++later; });
    h.addInterval("Tick", 50, [&] { ++later; });
    loop.advance(1000);
    EXPECT_EQ(later, 1);  // the tick at 50 only
}

}  // namespace
}  // namespace vs
