// The weighted draws: pool layout, the free-games cut, columns, no-win screens
// and the round records' first screens.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "slots/engine/GameRules.h"
#include "slots/engine/StackedRules.h"
#include "slots/games/ShippedGames.h"
#include "slots/games/brasko/BraskoTables.h"
#include "slots/games/fervelo/FerveloTables.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "slots/games/tessaril/TessarilTables.h"
#include "slots/games/varento/VarentoTables.h"

namespace vs {
namespace {

// The bonus entries have to be the last ones in the pool, because the free-games cut shortens it
// from the end: 355 - 19 = 336 is the index where they begin.
TEST(SymbolPool, BonusEntriesFormTheTailAfterTheRaise) {
    const SymbolDraw& d = lumarelRules().symbolDraw();
    const auto& pool = d.slotsDistribution();
    ASSERT_EQ(pool.size(), 355u);
    EXPECT_EQ(d.weights()[12], 19);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 12), 19);
    EXPECT_TRUE(std::all_of(pool.begin() + 336, pool.end(), [](int s) { return s == 12; }));
    EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end()));
    EXPECT_EQ(varentoRules().symbolDraw().slotsDistribution().size(), 128u);
    EXPECT_EQ(tessarilRules().symbolDraw().slotsDistribution().size(), 130u);
}

// `cut(F)` is the number of entries at the end of the pool that a draw leaves out. Without free
// games it is 10, which leaves 19 - 10 = 9 bonus entries; at 15, 30 and 45 it is 0, 1 and 2. At
// both 285 and 600 it is 18, so one bonus entry stays reachable however long the feature runs on.
TEST(SymbolPool, FreeGamesCutLeavesTheReachableBonusEntries) {
    const SymbolDraw& d = lumarelRules().symbolDraw();
    struct Case { int F; int reachableBonus; };
    for (const Case c : {Case{0, 9}, Case{15, 19}, Case{30, 18}, Case{45, 17}, Case{285, 1}, Case{600, 1}}) {
        SCOPED_TRACE(c.F);
        const int reachable = static_cast<int>(d.slotsDistribution().size()) - d.cut(c.F);
        EXPECT_EQ(std::count(d.slotsDistribution().begin(), d.slotsDistribution().begin() + reachable, 12),
                  c.reachableBonus);
    }
    EXPECT_EQ(varentoRules().symbolDraw().cut(0), 9);
    EXPECT_EQ(varentoRules().symbolDraw().cut(10), 0);
}

TEST(SymbolPool, BonusWeightFollowsTheCut) {
    SimRandomContext rng(10);
    struct Case { int F; double share; };
    // The cut shrinks the total as well as the bonus count: 9 / (355 - 10), 19 / 355 and 18 / (355
    // - 1). The last two are 0.0535 and 0.0508, further apart than the tolerance of 0.002, so
    // mixing up their cuts would show.
    for (const Case c : {Case{0, 9.0 / 345}, Case{15, 19.0 / 355}, Case{30, 18.0 / 354}}) {
        int bonus = 0;
        constexpr int kDraws = 200000;
        // `i & 1` alternates the direct flag, so one share has to hold over both settings
        // together.
        for (int i = 0; i < kDraws; ++i) bonus += lumarelRules().getRandomSlot(rng, {}, 0, c.F, i & 1) == 12;
        EXPECT_NEAR(bonus / double(kDraws), c.share, 0.002) << "F " << c.F;
    }
}

// The excluded symbols are the four lowest indices, so `s >= 4` proves that none of them came out.
// That the loop finishes is the other half of the test: a draw that turns symbols down must still
// reach an allowed one.
TEST(SymbolDraw, ExclusionOfFourSymbolsStillEnds) {
    SimRandomContext rng(11);
    const int excl[] = {0, 1, 2, 3};
    for (int i = 0; i < 2000; ++i) {
        const int s = lumarelRules().getRandomSlot(rng, excl, 0, 0, true);
        EXPECT_GE(s, 4);
    }
}

TEST(SymbolDraw, ColumnsHoldThreeDifferentSymbolsAndBonusOnlyWhereItLands) {
    SimRandomContext rng(12);
    // The checks below tell Lumarel apart by address, which needs `lumarelRules()` to return the
    // same object on each call.
    for (const GameRules* r : {&lumarelRules(), &varentoRules(), &tessarilRules()}) {
        for (int F : {0, 15, 300}) {
            Screen s{};
            for (int i = 0; i < 3000; ++i) {
                r->getRandomSlots(rng, F, i & 1, s);
                for (int reel = 0; reel < 5; ++reel) {
                    // A screen is stored reel by reel with three rows each, so the reel with index
                    // 2 starts at position 6.
                    const int* c = s.data() + reel * 3;
                    ASSERT_TRUE(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]) << r->tables().name;
                    // Odd indices are the second and fourth reels, where Varento and Tessaril must
                    // not show the bonus symbol.
                    if (r != &lumarelRules() && (reel & 1)) {
                        ASSERT_EQ(std::find(c, c + 3, r->tables().bonusSlotIndex), c + 3)
                            << "bonus symbol on reel " << reel + 1;
                    }
                }
                // No symbol repeats within a column, so a reel holds at most one bonus symbol. The
                // limit is therefore the number of reels it can land on: five for Lumarel, three
                // for the other two games.
                ASSERT_LE(r->countSymbol(s, r->tables().bonusSlotIndex), r == &lumarelRules() ? 5 : 3);
            }
        }
    }
}

TEST(SymbolDraw, StackedColumnsNeverRepeatSixOrSeven) {
    SimRandomContext rng(13);
    for (const GameRules* r : {&ferveloRules(), &braskoRules()}) {
        Screen s{};
        // The limit on 6 and 7 would also hold if nothing were stacked, so the run must produce at
        // least one full column too. Such a column can only be of another symbol.
        bool sawTriple = false;
        for (int i = 0; i < 5000; ++i) {
            r->getRandomSlots(rng, 0, i & 1, s);
            for (int reel = 0; reel < r->reels(); ++reel) {
                const int* c = s.data() + reel * 3;
                for (int sym : {6, 7}) ASSERT_LE(std::count(c, c + 3, sym), 1) << r->tables().name;
                sawTriple |= c[0] == c[1] && c[1] == c[2];
            }
        }
        EXPECT_TRUE(sawTriple) << r->tables().name << ": a stacked symbol should fill whole columns";
    }
}

TEST(SymbolDraw, StackedSymbolGetsItsExtraWeight) {
    struct Case {
        const GameRules* rules;
        int stacked;
        double chance;
    };
    // The extra weight counts in the symbol's share and in the total, which is why Brasko's totals
    // differ by stacked symbol: 72, 34 and 32.
    const Case cases[] = {
        {&ferveloRules(), 0, 78.0 / 124}, {&ferveloRules(), 4, 56.0 / 104}, {&ferveloRules(), 7, 54.0 / 104},
        {&braskoRules(), 2, 45.0 / 72},   {&braskoRules(), 0, 5.0 / 34},    {&braskoRules(), 5, 6.0 / 34},
        {&braskoRules(), 6, 3.0 / 32},    {&braskoRules(), 7, 2.0 / 32},
    };
    SimRandomContext rng(17);
    constexpr int kDraws = 40000;
    for (const Case& c : cases) {
        // `drawSymbol` is called through `StackedRules`; the reference cast throws if a listed
        // game has rules of another type, so a wrong case fails instead of being skipped.
        const auto& r = dynamic_cast<const StackedRules&>(*c.rules);
        int hits = 0;
        for (int i = 0; i < kDraws; ++i) hits += r.drawSymbol(rng, {}, c.stacked, i & 1) == c.stacked;
        EXPECT_NEAR(hits / double(kDraws), c.chance, 0.01) << r.tables().name << " stacked " << c.stacked;
    }
}

// Share of columns that show one symbol on all three rows.
double tripleShare(const GameRules& r, bool direct) {
    // The generator is seeded anew on each call, so a share does not depend on which games were
    // measured before it.
    SimRandomContext rng(18);
    constexpr int kColumns = 30000;
    int triples = 0;
    for (int i = 0; i < kColumns; ++i) {
        int c[3];
        r.getRandomColumn(rng, 0, 0, direct, c);
        triples += c[0] == c[1] && c[1] == c[2];
    }
    return triples / double(kColumns);
}

TEST(SymbolDraw, FerveloStacksOnlyResultColumnsWhileBraskoStacksEveryColumn) {
    // Base weights alone give a Fervelo triple about 1.6 % of the time, a top
    // symbol in force about 19 %.
    EXPECT_LT(tripleShare(ferveloRules(), true), 0.03);
    // The limits 0.03 and 0.15 lie well between the two expected shares, so chance alone does not
    // decide the result.
    EXPECT_GT(tripleShare(ferveloRules(), false), 0.15);
    // Brasko's no-win screens carry prevalent symbols too.
    EXPECT_GT(tripleShare(braskoRules(), true), 0.12);
    EXPECT_GT(tripleShare(braskoRules(), false), 0.12);
}

TEST(SymbolDraw, RowOrderIsIndependentOfDrawOrder) {
    // The first symbol drawn is equally likely on every row.
    SimRandomContext rng(14);
    int firstOnRow[3] = {0, 0, 0};
    constexpr int kColumns = 30000;
    for (int i = 0; i < kColumns; ++i) {
        // Three markers that differ let the test follow the first one. They are set again for each
        // column, so a trial does not depend on what the shuffle did to the array before.
        int left[3] = {100, 101, 102};
        int out[3];
        SymbolDraw::shuffleColumn(rng, left, true, out);
        for (int row = 0; row < 3; ++row) firstOnRow[row] += out[row] == 100;
    }
    // A third of 30000 columns is 10000, and the tolerance allows 450 either way. A column left in
    // draw order would put all 30000 on the top row.
    for (int row = 0; row < 3; ++row) EXPECT_NEAR(firstOnRow[row] / double(kColumns), 1.0 / 3, 0.015);
}

TEST(NullSlots, NoWinScreensOfEveryGame) {
    SimRandomContext rng(15);
    for (const GameEntry& g : shippedGames()) {
        const GameRules& r = g.rules();
        const int B = r.tables().bonusSlotIndex;
        for (int i = 0; i < 1500; ++i) {
            const std::vector<int> v = r.getRandomNullSlots(rng);
            ASSERT_EQ(static_cast<int>(v.size()), r.positions());
            const Screen s = r.toScreen(v);
            ASSERT_EQ(r.getWin(s, r.lineCount(), 0), 0) << g.key;
            // A negative index means that the game has no such symbol, so there is nothing to
            // count and no free-games scoring to try.
            if (B >= 0) {
                ASSERT_EQ(r.getWin(s, r.lineCount(), 1), 0) << g.key << ": also in free-games scoring";
                // When the bonus symbol is also the scatter, the limit is one, tighter than the
                // general scatter limit of two below.
                ASSERT_LE(r.countSymbol(s, B), r.tables().scatterSlotIndex == B ? 1 : 2) << g.key;
            }
            if (r.tables().scatterSlotIndex >= 0) {
                ASSERT_LE(r.countSymbol(s, r.tables().scatterSlotIndex), 2) << g.key;
            }
        }
    }
}

TEST(RoundRecords, StartOnTheirGamesNoWinScreen) {
    SimRandomContext rng(16);
    // The callback counts saves here by reference, so the count outlives each record and has to be
    // set back to zero at the end of each pass.
    int saves = 0;
    for (const GameEntry& g : shippedGames()) {
        auto rec = g.makeProperties([&] { ++saves; }, rng);
        const GameRules& r = g.rules();
        ASSERT_EQ(static_cast<int>(rec->slots.size()), r.positions()) << g.key;
        EXPECT_EQ(r.getWin(r.toScreen(rec->slots), r.lineCount()), 0) << g.key;
        EXPECT_EQ(rec->gambleIcons.size(), 6u);
        for (int c : rec->gambleIcons) EXPECT_TRUE(c >= 0 && c <= 3);
        EXPECT_EQ(rec->lines(), r.tables().startLines) << g.key;
        EXPECT_TRUE(rec->isTaken);
        rec->setPaid(0);
        // The count has run since the record was made, so this also shows that building the record
        // and its first screen saves nothing.
        EXPECT_EQ(saves, 0) << "writing the value it holds saves nothing";
        rec->setPaid(7);
        EXPECT_EQ(saves, 1);
        saves = 0;
    }
    auto fervelo = findShippedGame("fervelo")->makeProperties(nullptr, rng);
    // One line is not a setting Fervelo keeps: the record answers 5 after being asked for 1.
    fervelo->setLines(1);
    EXPECT_EQ(fervelo->lines(), 5);
}

}  // namespace
}  // namespace vs

namespace vs {
namespace {

// Always the same value: what a scripted test source gives once its script ends.
class ConstantSource final : public RandomContext {
public:
    explicit ConstantSource(double v) : v_(v) {}
    double direct() override { return v_; }
    double pooled() override { return v_; }

private:
    double v_;
};

// A source that repeats one number defeats any loop that merely draws again until the result fits.
// The three values take the draws to the low end, the middle and just below 1.
TEST(NullSlots, ADegenerateSourceStillGivesEveryRecordANoWinScreen) {
    for (double v : {0.0, 0.5, 0.999999}) {
        ConstantSource rng(v);
        for (const GameEntry& g : shippedGames()) {
            auto rec = g.makeProperties(nullptr, rng);
            const GameRules& r = g.rules();
            EXPECT_TRUE(r.isNullScreen(r.toScreen(rec->slots))) << g.key << " at " << v;
            // The screen's content is not checked; what matters is that the call returns.
            Screen s{};
            r.getRandomSlots(rng, 0, false, s);  // ends, too
        }
    }
}

}  // namespace
}  // namespace vs

namespace vs {
namespace {

// The app's kind of context: both sources behind virtual calls, no generator
// to read directly. Here both read one xoshiro256** stream.
class ForwardingContext final : public RandomContext {
public:
    // The generator is copied, so this context advances its own state and leaves the caller's
    // untouched.
    explicit ForwardingContext(const Xoshiro256StarStar& g) : gen_(g) {}
    double direct() override { return gen_.nextDouble(); }
    double pooled() override { return gen_.nextDouble(); }

private:
    Xoshiro256StarStar gen_;
};

TEST(SymbolDraw, ASimulationsGeneratorDrawsWhatTheContextWouldGive) {
    for (const auto& g : shippedGames()) {
        SCOPED_TRACE(std::string(g.key));
        const GameRules& rules = g.rules();
        const Xoshiro256StarStar start(77);
        // Both contexts start from copies of one state. One draw more or fewer on either side
        // would shift the numbers for later screens, so the comparison covers how many draws are
        // made as well as their results.
        SimRandomContext fast(start);
        ForwardingContext slow(start);
        // These two checks keep the test meaningful: if both contexts gave a generator, or neither
        // did, the same path would be compared with itself.
        ASSERT_NE(fast.fastGenerator(), nullptr);
        ASSERT_EQ(slow.fastGenerator(), nullptr);
        for (int i = 0; i < 2000; ++i) {
            // Every third screen is a free game where the game has them, with one to four times
            // the basic award: i = 3 gives 1 + 3 = 4 times, i = 9 gives 1 + 1 = 2 times. As the
            // direct flag changes every second screen, both kinds of screen meet both settings.
            const int F = rules.hasFreeGames() && i % 3 == 0 ? rules.tables().freeGames * (1 + i % 4) : 0;
            const bool direct = i % 2 == 0;
            Screen a{}, b{};
            rules.getRandomSlots(fast, F, direct, a);
            rules.getRandomSlots(slow, F, direct, b);
            ASSERT_EQ(a, b) << "screen " << i;
        }
    }
}

}  // namespace
}  // namespace vs
