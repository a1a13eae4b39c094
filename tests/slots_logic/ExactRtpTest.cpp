// The computed expectation of a spin against the draw it describes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "slots/engine/ExactRtp.h"
#include "slots/games/ShippedGames.h"

namespace vs {
namespace {

struct Case {
    const char* game;
    int freeGames;
};

class SpinExpectationTest : public testing::TestWithParam<Case> {};

TEST_P(SpinExpectationTest, MatchesTheMeanOfDrawnScreens) {
    const GameEntry& g = *findShippedGame(GetParam().game);
    const GameRules& rules = g.rules();
    const int F = GetParam().freeGames;
    const SpinExpectation e = expectSpin(rules, F);
    SimRandomContext rng(21);
    Screen s{};
    constexpr int kScreens = 300000;
    double sum = 0, sumSq = 0;
    int triggers = 0;
    for (int i = 0; i < kScreens; ++i) {
        rules.getRandomSlots(rng, F, false, s);
        const double w = rules.getWin(s, rules.lineCount(), F);
        sum += w;
        sumSq += w * w;
        if (rules.hasFreeGames()) triggers += rules.reelsShowing(s, rules.tables().bonusSlotIndex) >= 3;
    }
    const double mean = sum / kScreens;
    const double sd = std::sqrt(sumSq / kScreens - mean * mean);
    EXPECT_NEAR(mean, e.win, 5 * sd / std::sqrt(double(kScreens)));
    EXPECT_NEAR(triggers / double(kScreens), e.triggerChance, 0.0015);
}

INSTANTIATE_TEST_SUITE_P(Games, SpinExpectationTest,
                         testing::Values(Case{"lumarel", 0}, Case{"lumarel", 15}, Case{"varento", 10},
                                         Case{"tessaril", 0}, Case{"fervelo", 0}, Case{"brasko", 0}),
                         [](const auto& info) {
                             return std::string(info.param.game) + "F" + std::to_string(info.param.freeGames);
                         });

// The free-games chain summed another way for each kind of award rule: a
// closed form where every level plays alike, and a backward recursion over a
// fixed, deep number of levels where the draw changes with each award.
double relative(double a, double b) { return std::abs(a - b) / std::max(std::abs(b), 1e-300); }

struct ChainSum {
    double bonusWin = 0;  // bets per line
    double spins = 0;
};

// Ten free games, ten more per award, the same draw and no factor at every level.
ChainSum addTenEachAward(const GameRules& rules) {
    const SpinExpectation e = expectSpin(rules, 10);
    const double spins = 10 / (1 - 10 * e.triggerChance);  // Wald: T = 10 + 10 r T
    return {e.win * spins, spins};
}

// Ten free games afresh at every award, the factor 2 and one more per award.
ChainSum restartWithGrowingFactor(const GameRules& rules) {
    const SpinExpectation e = expectSpin(rules, 10);
    const double r = e.triggerChance;
    const double perLevel = (1 - std::pow(1 - r, 10)) / r;  // spins until an award or the tenth
    const double q = 1 - std::pow(1 - r, 10);                // the level ends in an award
    // sum over levels k >= 1 of q^(k-1) * (k + 1) * perLevel * win
    return {e.win * perLevel * (1 / ((1 - q) * (1 - q)) + 1 / (1 - q)), perLevel / (1 - q)};
}

// Fifteen per award at factor 3; level k draws with F = 15 k, whose bonus weight
// falls by one per award until one entry is left (the 19th level on).
ChainSum fifteenEachAwardWithFallingWeight(const GameRules& rules) {
    constexpr int kLevels = 400;
    std::vector<SpinExpectation> distinct;
    for (int k = 1; k <= 19; ++k) distinct.push_back(expectSpin(rules, 15 * k));
    auto at = [&](int k) -> const SpinExpectation& { return distinct[static_cast<std::size_t>(std::min(k, 19) - 1)]; };
    const int maxLeft = 15 * (kLevels + 1);
    std::vector<double> winUp(static_cast<std::size_t>(maxLeft + 1), 0.0), spinsUp = winUp;
    for (int k = kLevels; k >= 1; --k) {
        std::vector<double> win(winUp.size(), 0.0), spins(winUp.size(), 0.0);
        const double r = at(k).triggerChance, w = 3 * at(k).win;
        for (int n = 1; n + 14 <= maxLeft; ++n) {
            win[static_cast<std::size_t>(n)] = w + r * winUp[static_cast<std::size_t>(n + 14)] + (1 - r) * win[static_cast<std::size_t>(n - 1)];
            spins[static_cast<std::size_t>(n)] = 1 + r * spinsUp[static_cast<std::size_t>(n + 14)] + (1 - r) * spins[static_cast<std::size_t>(n - 1)];
        }
        winUp = std::move(win);
        spinsUp = std::move(spins);
    }
    return {winUp[15], spinsUp[15]};
}

struct ChainCase {
    const char* game;
    ChainSum (*independent)(const GameRules&);
};

class ExactChainTest : public testing::TestWithParam<ChainCase> {};

TEST_P(ExactChainTest, AgreesWithAnIndependentSumOfTheChain) {
    const GameEntry& g = *findShippedGame(GetParam().game);
    SimRandomContext rng(23);
    const ExactFigures f = computeExactRtp(g.rules(), [&] { return g.makeProperties(nullptr, rng); });
    const ChainSum c = GetParam().independent(g.rules());
    const SpinExpectation base = expectSpin(g.rules(), 0);
    const double paid = 1 - f.forcedNoWinShare;
    const double total = paid * (base.win + base.triggerChance * c.bonusWin) / 9;
    ASSERT_TRUE(f.chainConverged);
    EXPECT_LT(f.chainTail, kChainTolerance);
    EXPECT_LT(relative(f.meanFreeGamesPerBonus, c.spins), 1e-12) << f.meanFreeGamesPerBonus << " vs " << c.spins;
    EXPECT_LT(relative(f.totalRtp, total), 1e-12) << f.totalRtp << " vs " << total;
    EXPECT_LT(relative(f.meanBonusWin, c.bonusWin / 9), 1e-12);
    EXPECT_NEAR(f.baseRtp + f.freeGamesRtp, f.totalRtp, 1e-15);
}

INSTANTIATE_TEST_SUITE_P(Games, ExactChainTest,
                         testing::Values(ChainCase{"varento", &addTenEachAward},
                                         ChainCase{"tessaril", &restartWithGrowingFactor},
                                         ChainCase{"lumarel", &fifteenEachAwardWithFallingWeight},
                                         ChainCase{"dukarim", &fifteenEachAwardWithFallingWeight}),
                         [](const auto& info) { return std::string(info.param.game); });

TEST(ExactRtp, SplitAndRowsAddUpToTheBaseGame) {
    for (const auto& g : shippedGames()) {
        SCOPED_TRACE(std::string(g.key));
        SimRandomContext rng(24);
        const auto& choices = g.rules().tables().selectableLines;
        for (int lines : {choices.front(), choices.back()}) {
            const ExactFigures f = computeExactRtp(g.rules(), [&] { return g.makeProperties(nullptr, rng); }, 95, lines);
            EXPECT_EQ(f.lines, lines);
            EXPECT_NEAR(f.baseLineRtp + f.baseScatterRtp + f.baseScreenBonusRtp, f.baseRtp, 1e-14);
            double rows = f.baseScreenBonusRtp;
            for (const auto& r : f.baseRows) rows += r.rtp;
            EXPECT_NEAR(rows, f.baseRtp, 1e-14);
        }
    }
}

TEST(ExactRtp, FewerLinesScaleOnlyTheLinePays) {
    // Every line of the reference game crosses rows of the same chances, so a
    // line pays alike whichever it is; the scatter pays per total bet.
    const GameEntry& g = *findShippedGame("lumarel");
    SimRandomContext rng(25);
    const auto make = [&] { return g.makeProperties(nullptr, rng); };
    const ExactFigures nine = computeExactRtp(g.rules(), make, 95, 9);
    const ExactFigures one = computeExactRtp(g.rules(), make, 95, 1);
    EXPECT_NEAR(one.baseLineRtp, nine.baseLineRtp, 1e-14);
    EXPECT_NEAR(one.baseScatterRtp, nine.baseScatterRtp, 1e-14);
    EXPECT_NEAR(one.meanFreeGamesPerBonus, nine.meanFreeGamesPerBonus, 1e-12);
}

TEST(ExactRtp, ForcedLossesScaleThePaidSpinsReturn) {
    const GameEntry& g = *findShippedGame("lumarel");
    SimRandomContext rng(22);
    const ExactFigures f = computeExactRtp(g.rules(), [&] { return g.makeProperties(nullptr, rng); });
    EXPECT_NEAR(f.forcedNoWinShare, 36.0 / 131, 1e-12);
    EXPECT_NEAR(f.baseRtp, (95.0 / 131) * expectSpin(g.rules(), 0).win / 9, 1e-12);
    EXPECT_GT(f.totalRtp, f.baseRtp);
    // Fifteen per award plus retriggers.
    EXPECT_GT(f.meanFreeGamesPerBonus, 15);
}

}  // namespace
}  // namespace vs
