// Shared tables, both random sources, the index shuffle and the countdown text.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <utility>

#include "client/Common.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/core/Services.h"
#include "platform/core/Xoshiro.h"

namespace vs {
namespace {

// Installs a random source for one test and forgets the pool afterwards.
class WithRandom {
public:
    // Install comes before the reset, so a pool filled from an earlier source cannot feed this
    // test; the next pooled draw refills from r. Only a reference to r is taken, so r must be
    // declared before this object and outlive it.
    explicit WithRandom(RandomSource& r) {
        Services s;
        s.random = &r;
        Services::install(s);
        Common::reset();
    }
    // The reset also drops queued values a test did not use, since they would otherwise be handed
    // to the next test's pooled draws.
    ~WithRandom() {
        Services::uninstall();
        Common::reset();
    }
};

// The bet is the largest step not above credits / (20 * lines): 1000 credits on 9 lines give 1000
// / 180 = 5.55, so 5. Below one full step, as with 179.9, 0 or negative credits, the answer stays
// 1. 60000 on 5 lines would cover 600, yet 300 is the highest step offered there.
TEST(CommonTest, StartingBetIsTheHighestStepCoveringTwentySpinsOnAllLines) {
    struct Case {
        double credits;
        int lines;
        int bet;
    };
    for (const Case& c : {Case{1000, 9, 5}, Case{1000, 1, 50}, Case{10, 9, 1}, Case{60000, 5, 300},
                          Case{180, 9, 1}, Case{179.9, 9, 1}, Case{360, 9, 2}, Case{0, 9, 1}, Case{-5, 9, 1}}) {
        EXPECT_EQ(Common::initStavrelBet(c.credits, c.lines), c.bet) << c.credits << " credits, " << c.lines;
    }
}

// bonusInterval is static and in seconds, so a changed value would carry over into later tests
// until reset puts back 14400, which is four hours.
TEST(CommonTest, ResetRestoresTheFreeTicketInterval) {
    Common::bonusInterval = 60;
    Common::reset();
    EXPECT_EQ(Common::bonusInterval, 14400);
}

// Each call takes the next scripted value u and yields low + floor(u * (high - low + 1)). For 0 to
// 3, 0.2499999 * 4 stays below 1 and gives 0, while 0.25 * 4 gives exactly 1; for -2 to 2, 0.5 * 5
// = 2.5 gives -2 + 2 = 0. The script lines up with the calls because the default draw is direct,
// not pooled.
TEST(CommonTest, RandRangeMapsTheUnitIntervalOntoBothEnds) {
    ScriptedRandom r({0.0, 0.2499999, 0.25, 0.75, 0.9999999999, 0.0, 0.9999999999, 0.5, 0.0, 0.9999999999});
    WithRandom use(r);
    EXPECT_EQ(Common::randRange(0, 3), 0);
    EXPECT_EQ(Common::randRange(0, 3), 0);
    EXPECT_EQ(Common::randRange(0, 3), 1);
    EXPECT_EQ(Common::randRange(0, 3), 3);
    EXPECT_EQ(Common::randRange(0, 3), 3);
    EXPECT_EQ(Common::randRange(5, 5), 5);
    EXPECT_EQ(Common::randRange(5, 5), 5);
    EXPECT_EQ(Common::randRange(-2, 2), 0);
    EXPECT_EQ(Common::randRange(-2, 2), -2);
    EXPECT_EQ(Common::randRange(-2, 2), 2);
}

TEST(CommonTest, RandRangeWithARealGeneratorHitsEveryValueAndNoOther) {
    XoshiroRandom r(42);
    WithRandom use(r);
    std::set<int> seen;
    for (int i = 0; i < 10000; ++i) {
        // The third argument alternates between direct and pooled draws, so both paths are held to
        // the same bounds.
        const int v = Common::randRange(0, 3, i % 2 == 0);
        ASSERT_GE(v, 0);
        ASSERT_LE(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 4u);
}

TEST(CommonTest, ThePoolFillsOnTheFirstPooledDrawAndIsUsedFromItsEnd) {
    std::vector<double> script(Common::kRandPoolSize);
    // Rising values make the order visible: the pool is filled in draw order and consumed from the
    // back, so the last scripted value comes out first.
    for (int i = 0; i < Common::kRandPoolSize; ++i) script[i] = i / double(Common::kRandPoolSize);
    // The script covers exactly one fill; after that the source answers 0.125 for every draw.
    ScriptedRandom r(script, 0.125);
    WithRandom use(r);

    EXPECT_DOUBLE_EQ(Common::rand(false), (Common::kRandPoolSize - 1) / double(Common::kRandPoolSize));
    EXPECT_EQ(r.draws(), std::size_t(Common::kRandPoolSize));
    EXPECT_EQ(Common::randArr.size(), std::size_t(Common::kRandPoolSize - 1));
    EXPECT_DOUBLE_EQ(Common::rand(false), (Common::kRandPoolSize - 2) / double(Common::kRandPoolSize));

    EXPECT_EQ(Common::rand(true), 0.125) << "a direct draw leaves the pool alone";
    EXPECT_EQ(Common::randArr.size(), std::size_t(Common::kRandPoolSize - 2));

    // Two pooled values are already gone, so counting from 2 takes exactly the rest and leaves the
    // pool empty without triggering a refill.
    for (int i = 2; i < Common::kRandPoolSize; ++i) Common::rand(false);
    EXPECT_TRUE(Common::randArr.empty());
    const std::size_t before = r.draws();
    EXPECT_EQ(Common::rand(false), 0.125);
    EXPECT_EQ(r.draws(), before + Common::kRandPoolSize) << "refilled whole";
    EXPECT_EQ(Common::randArr.size(), std::size_t(Common::kRandPoolSize - 1));
}

// Queued values are served first in, first out across batches, ahead of the pool, and only to
// pooled draws.
TEST(CommonTest, QueuedPooledValuesComeFirstAndLeaveThePoolAlone) {
    ScriptedRandom r({}, 0.125);
    WithRandom use(r);
    Common::queuePooled({0.5, 0.25});
    Common::queuePooled({0.75});
    EXPECT_EQ(Common::queuedPooled(), 3u);
    EXPECT_EQ(Common::rand(true), 0.125) << "a direct draw takes no queued value";
    EXPECT_EQ(Common::rand(false), 0.5);
    EXPECT_EQ(Common::rand(false), 0.25);
    EXPECT_EQ(Common::rand(false), 0.75);
    EXPECT_EQ(Common::queuedPooled(), 0u);
    EXPECT_TRUE(Common::randArr.empty()) << "the pool is not filled while the queue lasts";
    // The one draw counted is the direct one; the three queued values never touched the source.
    EXPECT_EQ(r.draws(), 1u);

    EXPECT_EQ(Common::rand(false), 0.125);
    EXPECT_EQ(Common::randArr.size(), std::size_t(Common::kRandPoolSize - 1));
    Common::queuePooled({0.875});
    EXPECT_EQ(Common::rand(false), 0.875) << "ahead of a pool already filled";
    EXPECT_EQ(Common::randArr.size(), std::size_t(Common::kRandPoolSize - 1));

    Common::queuePooled({0.5});
    Common::reset();
    EXPECT_EQ(Common::queuedPooled(), 0u);
}

// The callback belongs to its batch, not to each value. Adding 1 for the first batch and 10 for
// the second shows which one fired, so 11 at the end means each ran once.
TEST(CommonTest, AQueuedBatchTellsWhenItsFirstValueIsDrawn) {
    ScriptedRandom r({}, 0.125);
    WithRandom use(r);
    int released = 0;
    Common::queuePooled({0.5, 0.25}, [&released] { ++released; });
    Common::queuePooled({0.75}, [&released] { released += 10; });
    EXPECT_EQ(Common::rand(true), 0.125);
    EXPECT_EQ(released, 0) << "a direct draw releases nothing";
    EXPECT_EQ(Common::rand(false), 0.5);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(Common::rand(false), 0.25);
    EXPECT_EQ(released, 1) << "once, at the batch's first value";
    EXPECT_EQ(Common::rand(false), 0.75);
    EXPECT_EQ(released, 11);
}

// The result lists indexes, not keys: the smallest key, 0, sits at index 1, then 1 at index 3, 2
// at index 2 and 3 at index 0. A negative answer puts the first argument ahead.
TEST(CommonTest, SortIndexesFollowsItsComparison) {
    const std::vector<int> key{3, 0, 2, 1};
    const auto byKey = [&](int a, int b) { return key[a] < key[b] ? -1 : 1; };
    EXPECT_EQ(Common::sortIndexes(4, byKey), (std::vector<int>{1, 3, 2, 0}));
    EXPECT_TRUE(Common::sortIndexes(0, byKey).empty());
}

TEST(CommonTest, RandCompareNeverAnswersZero) {
    ScriptedRandom r({0.5, 0.5000001, 0.0, 0.99});
    WithRandom use(r);
    EXPECT_EQ(Common::randCompare(1, 1), -1);
    EXPECT_EQ(Common::randCompare(1, 2), 1);
    EXPECT_EQ(Common::randCompare(2, 1), -1);
    EXPECT_EQ(Common::randCompare(0, 0), 1);
}

// A negative count is treated like zero and gives an empty list.
TEST(CommonTest, ShuffleIndexesOfNothingAndOfOne) {
    EXPECT_TRUE(Common::shuffleIndexes(0).empty());
    EXPECT_TRUE(Common::shuffleIndexes(-3).empty());
    EXPECT_EQ(Common::shuffleIndexes(1), std::vector<int>{0});
}

// Random answers form no consistent ordering, which std::sort would not tolerate in a comparison,
// so the shuffle has to keep every index exactly once even when the answers contradict each other.
TEST(CommonTest, ShuffleIndexesIsAPermutationWhateverTheComparisonSays) {
    auto isPermutation = [](std::vector<int> v, int n) {
        std::sort(v.begin(), v.end());
        std::vector<int> want(n);
        std::iota(want.begin(), want.end(), 0);
        return v == want;
    };
    for (double constant : {0.0, 0.99}) {  // always "before", always "after"
        ScriptedRandom r({}, constant);
        WithRandom use(r);
        for (int n : {2, 3, 16, 17, 100}) EXPECT_TRUE(isPermutation(Common::shuffleIndexes(n), n)) << n;
    }
    // The loop's WithRandom objects have already been destroyed here, so this install is not
    // undone by an older destructor.
    XoshiroRandom r(7);
    WithRandom use(r);
    std::set<std::vector<int>> orders;
    for (int i = 0; i < 200; ++i) {
        auto v = Common::shuffleIndexes(16);
        ASSERT_TRUE(isPermutation(v, 16));
        orders.insert(v);
    }
    // The fixed seed makes the count repeatable; the bound leaves room for some repeated orders
    // among the 200.
    EXPECT_GT(orders.size(), 150u) << "the order changes from call to call";
}

// Minutes and seconds are padded to two digits, but hours are neither padded nor wrapped into
// days: 36005 = 10 * 3600 + 5 gives 10:00:05, and 360000 gives 100 hours.
TEST(CommonTest, SecToString) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    for (const Case& c : {Case{0, "0:00:00"}, Case{14400, "4:00:00"}, Case{3599, "0:59:59"},
                          Case{36005, "10:00:05"}, Case{61, "0:01:01"}, Case{360000, "100:00:00"}}) {
        EXPECT_EQ(Common::secToString(c.seconds), c.text);
    }
}

// One inner list is edited in place and the other grown, so sharing at the inner level would show
// up in stops as well.
TEST(CommonTest, CloneSharesNoListWithItsSource) {
    const std::vector<std::vector<int>> stops = {{1, 2, 3}, {4, 5}};
    auto copy = Common::clone(stops);
    copy[0][1] = 99;
    copy[1].push_back(6);
    EXPECT_EQ(stops, (std::vector<std::vector<int>>{{1, 2, 3}, {4, 5}}));
    EXPECT_NE(copy[0].data(), stops[0].data());
}

// Streams a and b share a seed and must match draw for draw, while c only has to differ somewhere.
TEST(XoshiroTest, SeededStreamsRepeatAndStayInTheUnitInterval) {
    XoshiroRandom a(123), b(123), c(124), zero(0);
    double sum = 0;
    bool differs = false;
    for (int i = 0; i < 100000; ++i) {
        const double x = a.nextDouble();
        ASSERT_EQ(x, b.nextDouble());
        ASSERT_GE(x, 0.0);
        ASSERT_LT(x, 1.0);
        differs |= x != c.nextDouble();
        sum += x;
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / 100000, 0.5, 0.01);
    // A xoshiro generator whose state is all zeros returns zero forever, so seed 0 must still be
    // spread into a nonzero state; two differing outputs in a row show that.
    EXPECT_NE(zero.next(), zero.next()) << "a zero seed does not leave the state empty";
    XoshiroRandom unseeded1, unseeded2;
    EXPECT_NE(unseeded1.next(), unseeded2.next());
}

}  // namespace
}  // namespace vs

// Halves go toward positive infinity, as floor(v + 0.5) does: -2.5 becomes -2, and -2.51 becomes
// floor(-2.01) = -3. std::round would differ on negative halves, giving -3 for -2.5.
TEST(CommonTest, RoundingSendsHalvesUpward) {
    const std::pair<double, double> cases[] = {{0.5, 1}, {1.49, 1}, {2.5, 3}, {-0.5, 0}, {-2.5, -2}, {-2.51, -3}, {33.5, 34}};
    for (const auto& [v, want] : cases) EXPECT_EQ(vs::Common::roundHalfUp(v), want) << v;
}
