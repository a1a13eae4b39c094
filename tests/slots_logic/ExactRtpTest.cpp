// The computed expectation of a spin against the draw it describes.

#include <gtest/gtest.h>

#include <cmath>

#include "slots/engine/ExactRtp.h"
#include "slots/games/GameCatalog.h"

namespace vs {
namespace {

struct Case {
    const char* game;
    int freeGames;
};

class SpinExpectationTest : public testing::TestWithParam<Case> {};

TEST_P(SpinExpectationTest, MatchesTheMeanOfDrawnScreens) {
    const GameEntry& g = *findGame(GetParam().game);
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

TEST(ExactRtp, ForcedLossesScaleThePaidSpinsReturn) {
    const GameEntry& g = *findGame("lumarel");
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
