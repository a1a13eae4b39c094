// Stream 2's column tables: each reel's column from one value, with the very
// chances of the pooled draw symbol by symbol, in every game and every state
// of its free games.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "slots/engine/ColumnTable.h"
#include "slots/games/ShippedGames.h"

namespace vs {
namespace {

// Free-games counts up to past the last retrigger that still changes the
// draw, 0 first: every state of every game's draw is among them.
std::vector<int> freeGamesCounts(const GameRules& rules) {
    std::vector<int> counts{0};
    if (!rules.hasFreeGames()) return counts;
    const int last = rules.tables().freeGames * (rules.drawStates() + 2);
    for (int F = 1; F <= last; ++F) counts.push_back(F);
    return counts;
}

// The column chances exact both ways: the pooled draw's rule summed over
// every draw order (columnDistribution), and what the alias table's entries
// give. Counts of one state must draw alike, or a table would be shared wrongly.
TEST(ColumnTables, HoldTheExactChancesOfThePooledDrawInEveryState) {
    for (const auto& g : shippedGames()) {
        SCOPED_TRACE(g.key);
        const GameRules& rules = g.rules();
        ScreenTables tables(rules);
        std::map<int, std::vector<std::vector<ColumnChance>>> ofState;
        for (int F : freeGamesCounts(rules)) {
            SCOPED_TRACE(F);
            const int state = rules.drawState(F);
            ASSERT_GE(state, 0);
            ASSERT_LT(state, rules.drawStates());
            const bool first = !ofState.count(state);
            for (int r = 0; r < rules.reels(); ++r) {
                SCOPED_TRACE(r);
                const std::vector<ColumnChance> exact = rules.columnDistribution(r, F);
                if (first) {
                    ofState[state].push_back(exact);
                    const std::vector<ColumnChance> drawn = tables.table(r, F).chances();
                    ASSERT_EQ(drawn.size(), exact.size());
                    double total = 0;
                    for (std::size_t i = 0; i < exact.size(); ++i) {
                        ASSERT_EQ(drawn[i].column, exact[i].column);
                        EXPECT_NEAR(drawn[i].p, exact[i].p, 1e-12);
                        total += drawn[i].p;
                    }
                    EXPECT_NEAR(total, 1, 1e-12);
                    continue;
                }
                const auto& same = ofState[state][static_cast<std::size_t>(r)];
                ASSERT_EQ(exact.size(), same.size());
                for (std::size_t i = 0; i < exact.size(); ++i) {
                    EXPECT_EQ(exact[i].column, same[i].column);
                    EXPECT_NEAR(exact[i].p, same[i].p, 1e-15);
                }
            }
        }
    }
}

// Pearson's statistic of observed column counts against the exact chances,
// columns expected fewer than 20 times pooled into one cell.
struct ChiSquare {
    double value = 0;
    int freedom = 0;
};
ChiSquare chiSquare(const std::map<Column, std::int64_t>& seen, const std::vector<ColumnChance>& exact, std::int64_t n) {
    ChiSquare c;
    double restExpected = 0, restSeen = 0, known = 0;
    for (const ColumnChance& x : exact) {
        const auto it = seen.find(x.column);
        const double o = it == seen.end() ? 0 : static_cast<double>(it->second);
        known += o;
        const double e = x.p * static_cast<double>(n);
        if (e < 20) {
            restExpected += e;
            restSeen += o;
            continue;
        }
        c.value += (o - e) * (o - e) / e;
        ++c.freedom;
    }
    // A column the exact distribution never holds counts in full.
    restSeen += static_cast<double>(n) - known;
    if (restExpected > 0) {
        c.value += (restSeen - restExpected) * (restSeen - restExpected) / restExpected;
        ++c.freedom;
    }
    c.freedom -= 1;
    return c;
}

// The engine's own draw (symbol by symbol, stream 1) and the tables' (stream 2)
// against the exact chances, from fixed seeds, in the base game, the first
// free games and after many retriggers. A chance off by a tenth on a column
// drawn a few thousand times fails; at the bound the statistic is some six
// standard deviations above its mean.
TEST(ColumnTables, TheEnginesDrawAndTheTablesDrawAgreeWithTheExactChances) {
    constexpr std::int64_t kScreens = 150'000;
    for (const auto& g : shippedGames()) {
        SCOPED_TRACE(g.key);
        const GameRules& rules = g.rules();
        ScreenTables tables(rules);
        std::vector<int> counts{0};
        if (rules.hasFreeGames()) counts.insert(counts.end(), {rules.tables().freeGames, rules.tables().freeGames * 6});
        for (int F : counts) {
            for (const bool fromTables : {false, true}) {
                SCOPED_TRACE(testing::Message() << "F " << F << (fromTables ? ", tables" : ", symbol by symbol"));
                SimRandomContext rng(0xC0111 + static_cast<std::uint64_t>(F));
                if (fromTables) rng.drawScreensFrom(&tables);
                std::vector<std::map<Column, std::int64_t>> seen(static_cast<std::size_t>(rules.reels()));
                Screen s{};
                for (std::int64_t i = 0; i < kScreens; ++i) {
                    rules.getRandomSlots(rng, F, false, s);
                    for (int r = 0; r < rules.reels(); ++r)
                        ++seen[static_cast<std::size_t>(r)][{s[static_cast<std::size_t>(r * kRows)], s[static_cast<std::size_t>(r * kRows + 1)],
                                                             s[static_cast<std::size_t>(r * kRows + 2)]}];
                }
                for (int r = 0; r < rules.reels(); ++r) {
                    const ChiSquare c = chiSquare(seen[static_cast<std::size_t>(r)], rules.columnDistribution(r, F), kScreens);
                    ASSERT_GT(c.freedom, 10);
                    EXPECT_LT(c.value, c.freedom + 6 * std::sqrt(2.0 * c.freedom)) << "reel " << r << ", " << c.freedom << " degrees";
                }
            }
        }
    }
}

// A direct draw (a stacked game's no-win screen ignores its stacks) is not
// the pooled one the tables hold: it stays symbol by symbol, value for value.
TEST(ColumnTables, OnlyThePooledDrawComesFromTheTables) {
    for (const auto& g : shippedGames()) {
        SCOPED_TRACE(g.key);
        const GameRules& rules = g.rules();
        ScreenTables tables(rules);
        SimRandomContext plain(31), tabled(31);
        tabled.drawScreensFrom(&tables);
        Screen a{}, b{};
        for (int i = 0; i < 200; ++i) {
            rules.getRandomSlots(plain, 0, true, a);
            rules.getRandomSlots(tabled, 0, true, b);
            ASSERT_EQ(a, b);
        }
        rules.getRandomSlots(plain, 0, false, a);
        rules.getRandomSlots(tabled, 0, false, b);
        EXPECT_EQ(tabled.generator().state(), [&] {
            SimRandomContext own(31);
            for (int i = 0; i < 200; ++i) rules.getRandomSlots(own, 0, true, a);
            for (int r = 0; r < rules.reels(); ++r) own.generator().next();
            return own.generator().state();
        }()) << "a pooled screen reads one value a reel";
    }
}

}  // namespace
}  // namespace vs
