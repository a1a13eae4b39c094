// Line and screen scoring of every game's rules, and the single wins a shown
// screen is broken into.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slots/engine/GameRules.h"
#include "slots/games/brasko/BraskoTables.h"
#include "slots/games/dukarim/DukarimTables.h"
#include "slots/games/fervelo/FerveloTables.h"
#include "slots/games/lumarel/LumarelProperties.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "slots/games/tessaril/TessarilProperties.h"
#include "slots/games/tessaril/TessarilTables.h"
#include "slots/games/varento/VarentoTables.h"

namespace vs {
namespace {

// Checks the scoring of the slot games without opening a page. Single lines go through getLineWin
// as a table of cases, and whole screens go through getWin, getWinList and the cue lookups.
// Screens are filled reel by reel, so cell p lies on reel p / 3, row p % 3. The number after a
// screen is the count of lines played; getWinList then takes the bet per line and a win factor.
// The later tests pass a round record through the trigger calls and ask which multiplier a screen
// shows, or ask for the sound of each stopping reel.
constexpr int W = 11;  // Lumarel wild
constexpr int B = 12;  // Lumarel bonus
constexpr int VW = 8;  // Varento/Tessaril wild
constexpr int VB = 9;  // Varento/Tessaril bonus

struct LineCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    // Held as a function, so the rules are fetched when the test body runs and not while the table
    // is being built.
    const GameRules& (*rules)();
    // One symbol per reel from left to right: five, or three for Brasko. Only the bare pointer
    // reaches getLineWin, so the length has to match the game's reels.
    std::vector<int> line;
    // Above 0 the line is scored as a free spin, where the bonus symbol of Varento and Tessaril
    // counts as wild.
    int freeGames;
    // The win at bet 1, the symbol credited and the run length. A run can be named and still pay
    // 0, as {0, 2, 2} for two Fervelo twos, while {0, -1, 0} names no run.
    LineResult expected;
};

class LineWin : public testing::TestWithParam<LineCase> {};

TEST_P(LineWin, ScoresAsTheTableSays) {
    const LineCase& c = GetParam();
    EXPECT_EQ(c.rules().getLineWin(c.line.data(), c.freeGames), c.expected);
}

// A line that starts with wilds can be read as a wild run or as a run of the next symbol with the
// wilds filling in, and the higher pay counts: W W W W 5 gives 2500 for four wilds, not 250 for
// five fives. On equal pay the longer run is reported: W W alone pays 10, yet W W 1 gives that 10
// as three ones. In Lumarel a wild inside a symbol's run doubles it, so 0 W pays 2 x 2 = 4.
INSTANTIATE_TEST_SUITE_P(
    AllGames, LineWin,
    testing::Values(
        LineCase{"ThreeOfThree", &lumarelRules, {3, 3, 3, 7, 1}, 0, {5, 3, 3}},
        LineCase{"WildInsideDoublesFour", &lumarelRules, {5, W, 5, 5, 2}, 0, {100, 5, 4}},
        LineCase{"TwoZerosWithWild", &lumarelRules, {0, W, 3, 1, 1}, 0, {4, 0, 2}},
        LineCase{"WildThenZero", &lumarelRules, {W, 0, 3, 1, 1}, 0, {4, 0, 2}},
        LineCase{"FiveWilds", &lumarelRules, {W, W, W, W, W}, 0, {9000, W, 5}},
        LineCase{"TieGoesToLongerRun", &lumarelRules, {W, W, W, 5, 5}, 0, {250, 5, 5}},
        LineCase{"ShorterWildRunBeatsLonger", &lumarelRules, {W, W, W, W, 5}, 0, {2500, W, 4}},
        LineCase{"BonusStartNeverPays", &lumarelRules, {B, W, W, W, W}, 0, {0, -1, 0}},
        LineCase{"WildThenBonus", &lumarelRules, {W, B, 3, 3, 3}, 0, {0, W, 1}},
        LineCase{"TwoWildsThenBonus", &lumarelRules, {W, W, B, 1, 2}, 0, {10, W, 2}},
        LineCase{"TwoWildsThenOne", &lumarelRules, {W, W, 1, 2, 3}, 0, {10, 1, 3}},
        LineCase{"TwoWildsThenNines", &lumarelRules, {W, W, 9, 9, 9}, 0, {1500, 9, 5}},
        LineCase{"DukarimSharesTheMaths", &dukarimRules, {5, W, 5, 5, 2}, 0, {100, 5, 4}},
        LineCase{"VarentoBonusBlocksInBaseGame", &varentoRules, {5, VB, 5, 1, 2}, 0, {0, 5, 1}},
        LineCase{"VarentoBonusIsWildInFreeGames", &varentoRules, {VB, VW, VB, VW, VB}, 10, {5000, VW, 5}},
        LineCase{"VarentoWildDoesNotDouble", &varentoRules, {7, VW, 7, VW, 1}, 0, {200, 7, 4}},
        LineCase{"VarentoWildRunBeatsFourZeros", &varentoRules, {VW, VW, VW, 0, 1}, 0, {100, VW, 3}},
        LineCase{"TessarilBonusIsWildInFreeGames", &tessarilRules, {VB, VW, VB, VW, VB}, 10, {5000, VW, 5}},
        LineCase{"FerveloTwoZeros", &ferveloRules, {0, 0, 3, 1, 2}, 0, {5, 0, 2}},
        LineCase{"FerveloTwoTwosPayNothing", &ferveloRules, {2, 2, 7, 2, 2}, 0, {0, 2, 2}},
        LineCase{"FerveloScatterStartsNoLine", &ferveloRules, {7, 7, 7, 4, 4}, 0, {0, 7, 1}},
        LineCase{"FerveloFiveSixes", &ferveloRules, {6, 6, 6, 6, 6}, 0, {5000, 6, 5}},
        LineCase{"BraskoThreeOnes", &braskoRules, {1, 1, 1}, 0, {40, 1, 3}},
        LineCase{"BraskoNoPartialRun", &braskoRules, {1, 1, 2}, 0, {0, -1, 0}},
        LineCase{"BraskoThreeSevens", &braskoRules, {7, 7, 7}, 0, {750, 7, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

// reel-major: each group of three is one reel, row 0 first.
Screen screenOf(std::vector<int> v) {
    // Zeroed first, because a Brasko screen fills just nine cells and the rest would otherwise
    // hold indeterminate values.
    Screen s{};
    for (std::size_t i = 0; i < v.size(); ++i) s[i] = v[i];
    return s;
}

// Columns chosen so that no line pays: the first two reels never match.
const Screen kLumarelLoss = screenOf({1, 2, 3, 4, 5, 6, 7, 8, B, 1, 2, 3, 4, 5, 6});

TEST(ScreenWin, ScreensWithoutARunOrScatterScoreNothing) {
    EXPECT_EQ(lumarelRules().getWin(kLumarelLoss, 9), 0);
    EXPECT_TRUE(lumarelRules().getWinList(kLumarelLoss, 9, 1, 1).actions.empty());
    // The first two reels share no symbol, and the lone 7 is a single scatter, which pays nothing
    // by itself.
    const Screen ferveloLoss = screenOf({1, 2, 3, 4, 5, 6, 1, 7, 0, 2, 3, 4, 5, 6, 1});
    EXPECT_EQ(ferveloRules().getWin(ferveloLoss, 5), 0);
    // Pairs may stand here, because Brasko pays only three equal symbols: the rows read 1 2 1, 2 3
    // 2 and 3 1 3, the diagonals 1 3 3 and 3 3 1.
    const Screen braskoLoss = screenOf({1, 2, 3, 2, 3, 1, 1, 2, 3});
    EXPECT_EQ(braskoRules().getWin(braskoLoss, 5), 0);
}

TEST(ScreenWin, ThreeBonusSymbolsPayTheScatterOnTheTotalBet) {
    // Bonus symbols on reels 0, 2 and 4, on rows no line shares.
    const Screen s = screenOf({B, 1, 2, 3, 4, 5, 6, 7, B, 8, 1, 2, 3, B, 4});
    EXPECT_EQ(lumarelRules().getWin(s, 9), 45);
    // Five lines at 4 each are a total bet of 20, and the scatter pays 5 times that, 100.
    const WinList list = lumarelRules().getWinList(s, 5, 4, 1);
    ASSERT_EQ(list.actions.size(), 1u);
    // A scatter belongs to no line and names no symbol, hence -1 in both places; the last value
    // counts the bonus symbols.
    EXPECT_EQ(list.actions[0], (WinAction{WinType::scatter, -1, 100, -1, 3}));
    EXPECT_EQ(std::string(winTypeName(list.actions[0].type)), "scatter");
    EXPECT_EQ(lumarelRules().ringCueIndex(list.actions[0]), 6);  // "Ring0" first
    EXPECT_EQ(lumarelRules().cueIndex(list.actions[0]), 1);      // then "Win1"
    EXPECT_EQ(list.winningCount(), 3);
    // In free games every win is three times larger: 15 times the total bet.
    EXPECT_EQ(lumarelRules().getWinList(s, 9, 1, 3).totalWin, 135);
}

TEST(ScreenWin, WinListAddsUpAndMarksThePaidPositions) {
    // Symbol 10 three times on line 1 at bet per line 2.
    const Screen s = screenOf({1, 10, 2, 3, 10, 4, 5, 10, 6, 7, 8, 1, 2, 3, 4});
    const WinList list = lumarelRules().getWinList(s, 9, 2, 1);
    ASSERT_EQ(list.actions.size(), 1u);
    EXPECT_EQ(list.actions[0], (WinAction{WinType::line, 1, 50, 10, 3}));
    EXPECT_EQ(lumarelRules().cueIndex(list.actions[0]), 4);
    EXPECT_EQ(lumarelRules().tables().combsSounds[4], "LMSlot10");
    EXPECT_EQ(lumarelRules().tables().combsTimeouts[4], 2478);
    EXPECT_EQ(lumarelRules().ringCueIndex(list.actions[0]), -1);
    EXPECT_EQ(list.totalWin, 50);
    for (int p : {1, 4, 7}) EXPECT_TRUE(list.isWinning(p));
    EXPECT_EQ(list.winningCount(), 3);
}

// The two games agree on the line maths tested above but keep separate cue tables, so the same two
// wilds play Win1 in one and Win0 in the other. The lookups cast the index without testing for -1,
// so a win used here must be one that has a cue.
TEST(ScreenWin, PresentationCuesOfTheTwoReferenceGames) {
    const WinAction twoWilds{WinType::line, 1, 10, W, 2};
    EXPECT_EQ(lumarelRules().tables().combsSounds[static_cast<std::size_t>(lumarelRules().cueIndex(twoWilds))], "Win1");
    EXPECT_EQ(dukarimRules().tables().combsSounds[static_cast<std::size_t>(dukarimRules().cueIndex(twoWilds))], "Win0");
    const WinAction bigNines{WinType::line, 1, 1500, 9, 5};
    EXPECT_EQ(lumarelRules().tables().combsSounds[static_cast<std::size_t>(lumarelRules().ringCueIndex(bigNines))], "Ring1");
    EXPECT_EQ(lumarelRules().cueIndex(bigNines), 3);
    const WinAction fiveWilds{WinType::line, 1, 9000, W, 5};
    EXPECT_EQ(dukarimRules().tables().combsSounds[static_cast<std::size_t>(dukarimRules().cueIndex(fiveWilds))], "Win3");
    EXPECT_EQ(dukarimRules().tables().combsSounds[static_cast<std::size_t>(dukarimRules().ringCueIndex(fiveWilds))], "Ring1");
}

TEST(ScreenWin, CueTablesHoldMinusOneExactlyWherePaysAreZero) {
    // The inner loop reads five run lengths for each symbol, and the games listed are the ones
    // played on five reels.
    for (const GameRules* r : {&lumarelRules(), &dukarimRules(), &varentoRules(), &tessarilRules(), &ferveloRules()}) {
        const auto& t = r->tables();
        for (int s = 0; s < t.symbolCount(); ++s)
            for (int n = 0; n < 5; ++n) {
                const int cue = t.combsTimeoutIndexes[static_cast<std::size_t>(s)][static_cast<std::size_t>(n)];
                const int pay = t.payTable[static_cast<std::size_t>(s)][static_cast<std::size_t>(n)];
                SCOPED_TRACE(t.name + " symbol " + std::to_string(s) + " run " + std::to_string(n + 1));
                // Compares both ways: a paying run without a cue fails, and so does a cue for a
                // run that pays nothing.
                EXPECT_EQ(cue == -1, pay == 0);
                if (cue >= 0) {
                    EXPECT_LT(cue, static_cast<int>(t.combsSounds.size()));
                }
            }
        // One cue index picks from both lists, so unequal lengths would leave a sound without its
        // timeout or the reverse.
        EXPECT_EQ(t.combsSounds.size(), t.combsTimeouts.size());
    }
}

TEST(ScreenWin, FerveloScatterAndLabels) {
    // Five sixes on line 1 and no other run.
    const Screen s = screenOf({1, 6, 2, 3, 6, 4, 5, 6, 0, 1, 6, 2, 3, 6, 4});
    const WinList list = ferveloRules().getWinList(s, 5, 1, 1);
    ASSERT_FALSE(list.actions.empty());
    EXPECT_EQ(list.actions[0], (WinAction{WinType::line, 1, 5000, 6, 5}));
    for (int r = 0; r < 5; ++r) EXPECT_EQ(list.labels[static_cast<std::size_t>(r * 3 + 1)], 2);
    // Five scatters, one per reel: 50 times 5 lines.
    const Screen scat = screenOf({7, 1, 2, 3, 7, 4, 5, 6, 7, 1, 2, 7, 7, 3, 4});
    // The 7s also form a diagonal over the first three reels, but a scatter starts no line run, so
    // nothing is added to the 250.
    EXPECT_EQ(ferveloRules().getWin(scat, 5), 250);
}

TEST(ScreenWin, BraskoFieldBonusDoublesAWholeFieldOfOneToFour) {
    const Screen three = screenOf({3, 3, 3, 3, 3, 3, 3, 3, 3});
    const WinList list = braskoRules().getWinList(three, 5, 1, 1);
    // Five lines of threes and one action for the field. The lines pay 40 each, the field action
    // repeats their sum of 200, and together they make 400.
    ASSERT_EQ(list.actions.size(), 6u);
    EXPECT_EQ(list.actions[5], (WinAction{WinType::field, -1, 200, 3, 9}));
    EXPECT_EQ(list.totalWin, 400);
    EXPECT_EQ(braskoRules().cueIndex(list.actions[5]), 5);
    EXPECT_EQ(braskoRules().ringCueIndex(list.actions[5]), -1);
    // Zeros and fives lie outside one to four, so these totals are bare line sums: 5 x 5 = 25 here
    // and 5 x 60 = 300 below.
    EXPECT_EQ(braskoRules().getWin(screenOf({0, 0, 0, 0, 0, 0, 0, 0, 0}), 5), 25);
    EXPECT_EQ(braskoRules().getWin(screenOf({5, 5, 5, 5, 5, 5, 5, 5, 5}), 5), 300);
}

TEST(ScreenWin, BonusWildGamesShowThreeBonusSymbolsAsAnActionThatPaysNothing) {
    // Bonus symbols on reels 1, 3 and 5, lines broken after reel 1.
    const Screen s = screenOf({VB, 1, 2, 3, 4, 5, VB, 6, 7, 0, 1, 2, VB, 3, 4});
    const WinList list = varentoRules().getWinList(s, 9, 1, 1);
    ASSERT_FALSE(list.actions.empty());
    // The scatter entry is the last in the list, after any line wins. Its win is 0, yet its three
    // cells are marked below, so a marked cell does not prove that something was paid.
    EXPECT_EQ(list.actions.back(), (WinAction{WinType::scatter, -1, 0, -1, 3}));
    EXPECT_EQ(varentoRules().cueIndex(list.actions.back()), -1);
    for (int p : {0, 6, 12}) EXPECT_TRUE(list.isWinning(p));
}

TEST(ShowMultiplier, FreeSpinsOnlyAndNotTheSpinThatTriggered) {
    SimRandomContext rng(3);
    LumarelProperties rec(nullptr, rng);
    const std::vector<int> threeBonus = {B, 1, 2, 3, 4, 5, B, 6, 7, 8, 1, 2, B, 3, 4};
    rec.slots = threeBonus;
    rec.freeGames = 15;
    // 15 is exactly one award, so three bonus symbols on the screen mean the base spin that won
    // it, and its wins are not tripled.
    EXPECT_EQ(lumarelRules().showMultiplier(rec), 1);
    rec.freeGames = 30;  // a retrigger inside free games is a free spin
    EXPECT_EQ(lumarelRules().showMultiplier(rec), 3);
    // The same count without bonus symbols can't be the triggering spin, so the free-game
    // multiplier of 3 applies.
    rec.slots.assign(kLumarelLoss.begin(), kLumarelLoss.end());
    rec.freeGames = 15;
    EXPECT_EQ(lumarelRules().showMultiplier(rec), 3);
    rec.freeGames = 0;
    EXPECT_EQ(lumarelRules().showMultiplier(rec), 1);
}

TEST(ShowMultiplier, TessarilAwardInFreeGamesIsShownAtTheOldMultiplier) {
    SimRandomContext rng(4);
    TessarilProperties rec(nullptr, rng);
    const Screen award = screenOf({VB, 1, 2, 3, 4, 5, VB, 6, 7, 0, 1, 2, VB, 3, 4});
    EXPECT_TRUE(tessarilRules().applyTrigger(rec, award));
    EXPECT_EQ(rec.freeGamesMulti, 2);
    EXPECT_EQ(rec.freeGames, 10);
    tessarilRules().startFreeSpin(rec);
    EXPECT_EQ(rec.freeGamesTotal, 1);
    // A count above 0 makes the reset visible: a new Tessaril award starts ten games afresh, where
    // Lumarel adds its fifteen to the total.
    rec.freeGame = 7;
    EXPECT_TRUE(tessarilRules().applyTrigger(rec, award));
    EXPECT_EQ(rec.freeGamesMulti, 3);
    EXPECT_EQ(rec.freeGames, 10);
    EXPECT_EQ(rec.freeGame, 0);
    rec.slots.assign(award.begin(), award.end());
    // The screen that won the second award was itself played at 2, so its wins are shown at 2,
    // while the factor for the spins that follow is already 3.
    EXPECT_EQ(tessarilRules().showMultiplier(rec), 2);
    EXPECT_EQ(tessarilRules().freeSpinFactor(rec), 3);
    tessarilRules().endBonus(rec);
    EXPECT_EQ(rec.freeGamesTotal, 0);
    EXPECT_EQ(rec.freeGamesMulti, 3);  // the next base-game award sets it to 2
}

TEST(StopSounds, BonusReelCuesOnlyWhileThreeAreStillPossible) {
    const Screen l034 = screenOf({B, 1, 2, 3, 4, 5, 6, 7, 8, B, 1, 2, 3, B, 4});
    auto cues = lumarelRules().stopScrollingSounds(l034);
    // Lumarel numbers its cues by the bonus symbols seen so far, not by reel, so reel 3 plays the
    // second one.
    EXPECT_EQ(cues, (std::array<std::string, 5>{"LMBonusSlot1", "", "", "LMBonusSlot2", "LMBonusSlot3"}));
    const Screen l34 = screenOf({1, 2, 3, 4, 5, 6, 7, 8, 9, B, 1, 2, 3, B, 4});
    // A first bonus symbol on reel 3 leaves one reel to come, which makes two at most, so neither
    // stop is announced.
    EXPECT_EQ(lumarelRules().stopScrollingSounds(l34), (std::array<std::string, 5>{}));
    EXPECT_EQ(dukarimRules().stopScrollingSounds(l034)[0], "DKMBonusSlot1");

    const Screen v024 = screenOf({VB, 1, 2, 3, 4, 5, VB, 6, 7, 0, 1, 2, VB, 3, 4});
    EXPECT_EQ(varentoRules().stopScrollingSounds(v024),
              (std::array<std::string, 5>{"VBonusSlot", "", "VBonusSlot", "", "VBonusSlotLast"}));
    EXPECT_EQ(tessarilRules().stopScrollingSounds(v024),
              (std::array<std::string, 5>{"TSBonusSlot1", "", "TSBonusSlot2", "", "TSBonusSlot3"}));
    const Screen v2 = screenOf({0, 1, 2, 3, 4, 5, VB, 6, 7, 0, 1, 2, 3, 4, 5});
    // Varento stays silent for a bonus symbol on reel 2 when reel 0 showed none, even though two
    // more reels follow.
    EXPECT_EQ(varentoRules().stopScrollingSounds(v2), (std::array<std::string, 5>{}));
    EXPECT_EQ(ferveloRules().stopScrollingSounds(v2), (std::array<std::string, 5>{}));
}

}  // namespace
}  // namespace vs
