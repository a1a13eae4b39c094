// Outcome control and the money of a round: forced losses, the pool-bounded
// search, its fallback, the bet, the take and the saved account record.

#include <gtest/gtest.h>

#include <deque>
#include <limits>
#include <optional>
#include <string>

#include "account/Terminal.h"
#include "slots/engine/OutcomeControl.h"
#include "slots/games/ShippedGames.h"
#include "slots/games/lumarel/LumarelProperties.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "slots/games/varento/VarentoProperties.h"
#include "slots/games/varento/VarentoTables.h"
#include "support/CatalogRecords.h"
#include "support/RecordedSaves.h"
#include "support/ScriptedPool.h"

namespace vs {
namespace {

using test::ScriptedPool;

// The Lumarel rules whose searched (pooled) screens are always one given screen.
class FixedSearchRules final : public GameRules {
public:
    // The base class gets Lumarel's own tables, so pays and line count stay Lumarel's and only the
    // searched columns are replaced.
    explicit FixedSearchRules(Screen s) : GameRules(makeLumarelTables()), screen_(s) {}
    // A direct draw goes on to the real rules, because the no-win screens of forced losses and
    // fallbacks are drawn that way and must not come out as the fixed winning screen. A pooled
    // draw copies three symbols and reads nothing from rng, so a scripted pool value is left for
    // the forced-loss decision.
    void getRandomColumn(RandomContext& rng, int reel, int freeGames, bool direct, int* out) const override {
        if (direct) return GameRules::getRandomColumn(rng, reel, freeGames, direct, out);
        for (int k = 0; k < 3; ++k) out[k] = screen_[static_cast<std::size_t>(reel * 3 + k)];
    }

private:
    Screen screen_;
};

// Screens are stored reel by reel, three rows each: positions 1, 4 and 7 are the middle row of the
// first three reels, where W, W and B stand below.
constexpr int W = 11, B = 12;
// Wild, wild, bonus on line 1 and nothing else: getWin 10 over nine lines.
const Screen kWinTen = {1, W, 2, 3, W, 4, 5, B, 7, 8, 1, 2, 3, 4, 5};

// About 0.2748; the 95 is the percentage the tests hand to getScrollingGameResult.
const double kForcedShare = 1.0 - 95.0 / 131.0;  // 36/131

// The costs worked out in the later tests rest on this score: 10 at one credit per line and
// denomination 10 costs the pool 100.
TEST(OutcomeControl, TheFixedScreenScoresTen) {
    ASSERT_EQ(lumarelRules().getWin(kWinTen, 9), 10);
}

TEST(OutcomeControl, PooledValueBelowTheShareForcesANoWinOnPaidSpinsOnly) {
    const FixedSearchRules rules(kWinTen);
    SimRandomContext seed(1);
    LumarelProperties rec(nullptr, seed);
    {
        // Values a billionth to either side of the share pin the threshold, and the pool of 1e9
        // keeps a refusal for cost out of the result.
        ScriptedPool rng({kForcedShare - 1e-9});
        const SpinOutcome out = getScrollingGameResult(rules, rec, 1e9, 95, 10, rng);
        EXPECT_TRUE(out.forcedNoWin);
        EXPECT_EQ(out.attempts, 0);
        // The one pooled value is the decision itself; the no-win screen that follows uses direct
        // draws.
        EXPECT_EQ(rng.pooledDraws, 1);
        EXPECT_EQ(rec.paid(), 0);
        EXPECT_EQ(rules.getWin(rules.toScreen(rec.slots), 9), 0);
    }
    {
        ScriptedPool rng({kForcedShare + 1e-9});
        const SpinOutcome out = getScrollingGameResult(rules, rec, 1e9, 95, 10, rng);
        EXPECT_FALSE(out.forcedNoWin);
        EXPECT_EQ(out.attempts, 1);
        EXPECT_EQ(rec.paid(), 10);
    }
    {
        // Sets the record inside a bonus by hand. Paid is cleared because a free spin adds to it,
        // and the 10 of the block above would otherwise be counted in the 30 (10 at factor 3).
        rec.freeGames = 15;
        rec.freeGame = 1;
        rec.setPaid(0);
        ScriptedPool rng({kForcedShare - 1e-9});
        const SpinOutcome out = getScrollingGameResult(rules, rec, 1e9, 95, 10, rng);
        EXPECT_FALSE(out.forcedNoWin) << "free spins are never forced to lose";
        EXPECT_EQ(rec.paid(), 30);
    }
}

// The share follows the same form as Lumarel's, with a different denominator for each game: 1 -
// 95/113 = 18/113 and 1 - 95/121 = 26/121.
TEST(OutcomeControl, FiveLineGamesForceTheirOwnShareOfNoWins) {
    // 18/113 in Fervelo, 26/121 in Brasko at percentage 95.
    for (const auto& [key, share] : {std::pair{"fervelo", 18.0 / 113}, std::pair{"brasko", 26.0 / 121}}) {
        SCOPED_TRACE(key);
        const GameEntry& g = *findShippedGame(key);
        SimRandomContext seed(6);
        auto rec = g.makeProperties(nullptr, seed);
        ScriptedPool below({share - 1e-9});
        EXPECT_TRUE(getScrollingGameResult(g.rules(), *rec, 1e9, 95, 10, below).forcedNoWin);
        ScriptedPool above({share + 1e-9});
        EXPECT_FALSE(getScrollingGameResult(g.rules(), *rec, 1e9, 95, 10, above).forcedNoWin);
    }
}

TEST(OutcomeControl, FreeSpinCostCountsTheBonusTotalSoFar) {
    const FixedSearchRules rules(kWinTen);
    SimRandomContext seed(2);
    LumarelProperties rec(nullptr, seed);
    rec.freeGames = 15;
    rec.freeGame = 3;
    rec.setPaid(100);
    ScriptedPool refused({0.9});
    // (100 + 3 * 1 * 10) * 10 = 1300 > 1200: every attempt refused, then a no-win screen.
    SpinOutcome out = getScrollingGameResult(rules, rec, 1200, 95, 10, refused);
    EXPECT_TRUE(out.fallback);
    EXPECT_EQ(out.attempts, 1001);
    // The fallback screen wins nothing, so the bonus total of 100 stands rather than being reset.
    EXPECT_EQ(rec.paid(), 100);
    EXPECT_EQ(rules.getWin(rules.toScreen(rec.slots), 9), 0);

    // The same spin with a pool of exactly its cost: 1300 is covered, so the limit is inclusive.
    // Afterwards paid holds the bonus total of 130, while win holds this spin's 30 alone.
    ScriptedPool accepted({0.9});
    out = getScrollingGameResult(rules, rec, 1300, 95, 10, accepted);
    EXPECT_FALSE(out.fallback);
    EXPECT_EQ(out.attempts, 1);
    EXPECT_EQ(rec.paid(), 130);
    EXPECT_EQ(out.win, 30);
}

// The pool is one unit short of the cost of 100, so each attempt is refused and the counter ends
// one past the limit.
TEST(OutcomeControl, PaidSpinFallsBackAfterAThousandRefusals) {
    const FixedSearchRules rules(kWinTen);
    SimRandomContext seed(3);
    LumarelProperties rec(nullptr, seed);
    ScriptedPool rng({0.9});
    const SpinOutcome out = getScrollingGameResult(rules, rec, 99, 95, 10, rng);  // cost 100
    EXPECT_TRUE(out.fallback);
    EXPECT_EQ(out.attempts, kOutcomeSearchLimit + 1);
    EXPECT_EQ(rec.paid(), 0);
}

TEST(OutcomeControl, APoolOfZeroCoversOnlyScreensThatCostNothingAndOneBelowZeroNone) {
    SimRandomContext rng(4);
    VarentoProperties rec(nullptr, rng);
    int searched = 0, triggered = 0;
    for (int i = 0; i < 3000; ++i) {
        // A trigger leaves free games in the record, which would turn the next call into a free
        // spin; clearing them keeps each round a paid one.
        rec.freeGames = 0;
        const SpinOutcome out = getScrollingGameResult(varentoRules(), rec, 0.0, 95, 10, rng);
        ASSERT_FALSE(out.poolEmpty);
        ASSERT_EQ(rec.paid(), 0);
        // Zero attempts means a forced loss, so this counts the spins that really searched against
        // the empty pool.
        searched += out.attempts > 0;
        triggered += out.triggered;
    }
    EXPECT_GT(searched, 0);
    // Varento's bonus symbols pay nothing: three of them cost 0, which 0 covers.
    EXPECT_GT(triggered, 0);
    for (int i = 0; i < 3000; ++i) {
        rec.freeGames = 0;
        const SpinOutcome out = getScrollingGameResult(varentoRules(), rec, -5.0, 95, 10, rng);
        // Below zero the search does not even start, unlike at exactly zero.
        ASSERT_EQ(out.attempts, 0);
        ASSERT_FALSE(out.triggered) << "a pool below zero covers no screen";
        ASSERT_EQ(rec.paid(), 0);
    }
}

// The bonus symbols sit at positions 0, 8 and 13, on reels one, three and five. The triggering
// spin pays 45 although its record already holds 15 free games; only the retrigger gets factor 3,
// adding 135.
TEST(OutcomeControl, TriggeringPaidSpinIsPaidAtFactorOne) {
    // Three bonus symbols and no line: 45 over nine lines.
    const Screen threeBonus = {B, 1, 2, 3, 4, 5, 6, 7, B, 8, 1, 2, 3, B, 4};
    const FixedSearchRules rules(threeBonus);
    SimRandomContext seed(6);
    LumarelProperties rec(nullptr, seed);
    ScriptedPool rng({0.9});
    const SpinOutcome out = getScrollingGameResult(rules, rec, 1e9, 95, 10, rng);
    EXPECT_TRUE(out.triggered);
    EXPECT_EQ(rec.paid(), 45);
    EXPECT_EQ(rec.freeGames, 15);
    // A retrigger inside free games adds the count again and pays at bonusMulti.
    rules.startFreeSpin(rec);
    ScriptedPool rng2({0.9});
    getScrollingGameResult(rules, rec, 1e9, 95, 10, rng2);
    EXPECT_EQ(rec.freeGames, 30);
    EXPECT_EQ(rec.freeGame, 1);
    EXPECT_EQ(rec.paid(), 45 + 135);
}

TEST(OutcomeControl, SearchedSpinsLandOnScreensThePoolCovers) {
    SimRandomContext rng(7);
    LumarelProperties rec(nullptr, rng);
    rec.betPerLine = 3;
    for (int i = 0; i < 3000; ++i) {
        rec.freeGames = 0;
        const SpinOutcome out = getScrollingGameResult(lumarelRules(), rec, 250, 95, 10, rng);
        // At denomination 10 a pool of 250 covers a paid value of 25 at most; with 3 credits per
        // line the values are multiples of 3, so 24 is the highest that can pass.
        ASSERT_LE(rec.paid() * 10, 250);
        ASSERT_EQ(rec.paid(), lumarelRules().getWin(lumarelRules().toScreen(rec.slots), 9) * 3);
        (void)out;
    }
}

// Members are destroyed in reverse order, so saves must stay declared before terminal, which
// writes its records there. The terminal is optional so that each test can open it with its own
// starting record.
class AccountRound : public testing::Test {
protected:
    test::RecordedSaves saves;
    std::optional<Terminal> terminal;
    void open(const std::optional<std::string>& text = std::nullopt) {
        terminal.emplace(text, saves, test::testStartupDraws(), std::nullopt, test::catalogRecordTypes());
    }
};

TEST_F(AccountRound, BetFeedsThePoolBeforeTheBalancePays) {
    open();
    Terminal& t = *terminal;
    auto& rec = t.roundRecord<LumarelProperties>("lumarel");
    rec.betPerLine = 5;  // 45 display credits on nine lines
    const int credits = t.credits();
    const double pool = t.maxWin;
    // Drops what opening the account saved, so that the count below covers the bet alone.
    saves.saves.clear();
    ASSERT_TRUE(placeBet(t, rec));
    // 45 display credits are 450 units, of which 95 percent, 427.5, goes to the pool.
    EXPECT_DOUBLE_EQ(t.maxWin, pool + 427.5);
    EXPECT_EQ(t.credits(), credits - 450);
    EXPECT_FALSE(rec.isTaken);
    EXPECT_EQ(rec.gamble, 0);
    ASSERT_EQ(saves.saves.size(), 1u);
    EXPECT_EQ(saves.saves.back().record, t.record());

    rec.betPerLine = 100000;
    const std::string before = t.record();
    EXPECT_FALSE(placeBet(t, rec)) << "a bet the balance cannot cover changes nothing";
    EXPECT_EQ(t.record(), before);
}

TEST_F(AccountRound, ShownWinIsSavedAsCollectedAndTheTakeCountsItOnce) {
    open("10000#20000#-1#-1");
    Terminal& t = *terminal;
    auto& rec = t.roundRecord<LumarelProperties>("lumarel");
    ASSERT_TRUE(placeBet(t, rec));  // 9 lines at 1: 90 units
    // The record starts with balance and pool: 10000 - 90 = 9910, and 20000 + 95 percent of 90 =
    // 20085.5.
    EXPECT_EQ(t.record(), "9910#20085.5#-1#-1");
    rec.setPaid(100);  // a win on screen, not yet collected
    ASSERT_FALSE(saves.saves.empty());
    // The win of 100 is 1000 units. The saved record already moves them from pool to balance, so
    // an account reopened before the take keeps the win; the take then brings the live figures to
    // the same values.
    EXPECT_EQ(saves.saves.back().record, "10910#19085.5#-1#-1");
    const std::size_t savesBefore = saves.saves.size();
    ASSERT_TRUE(takeWin(t, rec));
    EXPECT_TRUE(rec.isTaken);
    EXPECT_EQ(rec.paid(), 100);
    EXPECT_EQ(t.credits(), 10910);
    EXPECT_DOUBLE_EQ(t.maxWin, 19085.5);
    ASSERT_EQ(saves.saves.size(), savesBefore + 1);
    EXPECT_EQ(saves.saves.back().record, "10910#19085.5#-1#-1");
    EXPECT_FALSE(takeWin(t, rec)) << "a taken win is not paid twice";
    EXPECT_EQ(t.credits(), 10910);
}

// The second round sets paid to the same 10 the first one left behind, so a save that was skipped
// for an unchanged value would lose the win.
TEST_F(AccountRound, AWinEqualToTheLastTakenOneIsStillSavedAsCollected) {
    open("10000#20000#-1#-1");
    Terminal& t = *terminal;
    auto& rec = t.roundRecord<LumarelProperties>("lumarel");
    const FixedSearchRules rules(kWinTen);  // 10 display credits every searched spin
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(placeBet(t, rec));
        ScriptedPool rng({0.99});
        getScrollingGameResult(rules, rec, t, rng);
        ASSERT_EQ(rec.paid(), 10);
        ASSERT_TRUE(rec.hasUncollectedWin());
        EXPECT_EQ(saves.saves.back().record, t.record()) << "round " << round;
        // The text before the first # is the saved balance. It is 100 units ahead of credits(),
        // which rises only when the win is taken.
        EXPECT_EQ(saves.saves.back().record.substr(0, saves.saves.back().record.find('#')), std::to_string(t.credits() + 100));
        ASSERT_TRUE(takeWin(t, rec));
    }
}

TEST_F(AccountRound, CreditingBeyondTheBalanceRangeClamps) {
    open("2147483000#1e9#-1#-1");
    Terminal& t = *terminal;
    auto& rec = t.roundRecord<LumarelProperties>("lumarel");
    // No bet is placed here, so the round is opened by hand; takeWin refuses a record marked as
    // taken.
    rec.isTaken = false;
    rec.setPaid(1000);
    takeWin(t, rec);
    // 2147483000 + 10000 would exceed the 32-bit maximum of 2147483647, so the balance stops there
    // instead of wrapping to a negative number.
    EXPECT_EQ(t.credits(), std::numeric_limits<std::int32_t>::max());
}

}  // namespace
}  // namespace vs
