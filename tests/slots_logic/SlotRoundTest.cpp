// The round without a page: each step of play moves its money in one save and
// writes the round's history; the double-up's steps; what a counted round
// leaves undrawn.

#include <gtest/gtest.h>

#include "account/Terminal.h"
#include "slots/engine/SlotRound.h"
#include "slots/games/lumarel/LumarelProperties.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "support/CatalogRecords.h"
#include "support/LoopLogTest.h"
#include "support/RecordedSaves.h"
#include "support/ScriptedPool.h"

namespace vs {
namespace {

using CountingRandom = test::ScriptedPool;

// Counts the saves and stores nothing. It never reports a failure, so the tests see play with a
// working store.
struct CountedSaves : SaveSink {
    int count = 0;
    void save(const AccountSave&) override { ++count; }
    bool failing() const override { return false; }
};

// The order of the members matters: sink must exist before terminal, which is built with it, and
// terminal before record, which refers into it. Copying an Account would leave the copy's
// references on the old one, so each test makes its own.
struct Account {
    CountedSaves sink;
    // A reference, so reading it gives the current count and not the one at the start.
    const int& saves = sink.count;
    Terminal terminal{std::string("100000#20000#-1#-1"), sink, test::testStartupDraws(), std::nullopt,
                      test::catalogRecordTypes()};
    GameProperties& record = terminal.roundRecord<GameProperties>("lumarel");
};

// The history stamps its rounds with the loop's clock.
class SlotRoundHistory : public test::LoopLogTest {};

TEST_F(SlotRoundHistory, EachStepIsOneSaveAndTheRoundLeavesOneFinishedEntryThatExplainsTheBalance) {
    Account a;
    Terminal& t = a.terminal;
    SimRandomContext rng(3);
    RoundHistory history(t.history, lumarelRules(), a.record);
    // Round, history and test share one record and one terminal, so the checks below read the very
    // state the round changes.
    SlotRound<Terminal> round(lumarelRules(), a.record, t, rng, RoundDraws::shown, &history);

    // Paid rounds until one awards free games; every other round is taken as it lands.
    for (int n = 0; n < 5000; ++n) {
        // Taken afresh on each turn, because the previous round may have changed all three.
        const std::int64_t credits = t.credits();
        const double pool = t.maxWin;
        const int saves = a.saves;
        const SpinOutcome out = round.spin();
        EXPECT_EQ(a.saves, saves + 1) << "the bet, the result and the history go into one save";
        EXPECT_EQ(t.credits(), credits - 90);
        // 85.5 is 95 % of the bet of 90. The credits fall by the full bet even on a winning spin,
        // since a win is paid only by take().
        EXPECT_DOUBLE_EQ(t.maxWin, pool + 85.5);
        // Leaves before the win is taken, as the free games belong to the same round. If no spin
        // triggers in 5000 tries, the state check after the loop fails.
        if (out.triggered) break;
        if (round.state() == RoundState::idle) {
            EXPECT_EQ(t.history.roundInFlight(), nullptr) << "a spin that wins nothing is the whole round";
            continue;
        }
        ASSERT_EQ(round.state(), RoundState::winWaits);
        const int before = a.saves;
        EXPECT_EQ(round.take(), a.record.paid());
        EXPECT_EQ(a.saves, before + 1);
    }
    ASSERT_EQ(round.state(), RoundState::freeGames);
    const std::int64_t creditsAfterBet = t.credits();
    const double poolAfterBet = t.maxWin;

    int freeSpins = 0;
    while (round.state() == RoundState::freeGames) {
        const int saves = a.saves;
        round.spin();
        ++freeSpins;
        EXPECT_LE(a.saves, saves + 1);
        EXPECT_EQ(t.credits(), creditsAfterBet) << "a free spin takes no bet";
    }
    ASSERT_TRUE(round.bonusRunning());
    // The last free spin ends the free games but not the bonus; only this call turns the collected
    // total into a win that take() can pay.
    round.endBonus();
    EXPECT_FALSE(round.bonusRunning());
    ASSERT_EQ(round.state(), RoundState::winWaits) << "the bonus total waits to be taken";

    const std::int64_t total = a.record.paid();
    const int saves = a.saves;
    EXPECT_EQ(round.take(), total);
    EXPECT_EQ(a.saves, saves + 1);
    // One unit of the record's win is worth 10 credits: a win of 20 adds 200 credits and lowers
    // the pool by 200.
    EXPECT_EQ(t.credits(), creditsAfterBet + total * 10);
    EXPECT_DOUBLE_EQ(t.maxWin, poolAfterBet - static_cast<double>(total * 10));
    EXPECT_EQ(round.take(), total) << "a taken win is not paid again";
    EXPECT_EQ(t.credits(), creditsAfterBet + total * 10);

    const HistoryEntry& e = t.history.recent("lumarel").front();
    EXPECT_TRUE(e.finished);
    // The entry starts before the bet, so the 90 already taken is added back.
    EXPECT_EQ(e.balanceBefore, creditsAfterBet + 90);
    EXPECT_EQ(e.balanceAfter, t.credits());
    EXPECT_EQ(static_cast<int>(e.freeSpins.size()), freeSpins);
    EXPECT_EQ(e.freeGamesPlayed, freeSpins);
    EXPECT_EQ(e.win, total);
    // Starts with the paid spin that triggered the bonus, whose own win is part of the round's
    // total.
    std::int64_t spun = e.spin.win;
    for (const HistorySpin& s : e.freeSpins) spun += s.win;
    EXPECT_EQ(spun, total) << "the spins' wins add up to the round's";
}

TEST(SlotRound, DoubleUpStepsDoubleOrLoseUnderThePoolAndKeepTheLastSixCards) {
    struct Case {
        const char* what;
        double pool;
        std::deque<double> pooled;  // randRange(1, 100) = floor(u * 100) + 1
        std::vector<bool> won;
        std::int64_t paidAfter;
        int pooledDraws;
    };
    // Each case starts from a win of 20, so two won steps give 40 and then 80. Doubling 20 to 40
    // would pay 400 credits, one more than a pool of 399 holds, so that step is lost without a
    // pooled draw.
    const Case cases[] = {
        {"won, then lost", 1e6, {0.46, 0.47}, {true, false}, 0, 2},  // 47 wins, 48 loses
        {"won twice", 1e6, {0.0, 0.3}, {true, true}, 80, 2},
        {"over the pool: lost without a draw", 399, {}, {false}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Account a;
        Terminal& t = a.terminal;
        t.maxWin = c.pool;
        CountingRandom rng(c.pooled);
        SlotRound<Terminal> round(lumarelRules(), a.record, t, rng);
        // Sets up a waiting win by hand, without playing a spin for it.
        a.record.isTaken = false;
        a.record.setPaid(20);
        const std::vector<int> iconsBefore = a.record.gambleIcons;
        std::vector<int> cards;
        for (bool expected : c.won) {
            // Alternates between 0 and 1, so both colours are tried in the cases with two steps.
            const int choice = static_cast<int>(cards.size()) % 2;
            const GambleStep s = round.gamble(choice);
            EXPECT_EQ(s.won, expected);
            EXPECT_EQ(s.poolRefused, c.pooledDraws == 0);
            ASSERT_GE(s.card, 0);
            EXPECT_EQ(doubleUp::colourOf(s.card), expected ? choice : 1 - choice) << "the card shows the outcome";
            // Newest first, the same order as in the record's list.
            cards.insert(cards.begin(), s.card);
        }
        EXPECT_EQ(a.record.paid(), c.paidAfter);
        EXPECT_EQ(a.record.gamble, static_cast<int>(c.won.size()));
        EXPECT_EQ(rng.pooledDraws, c.pooledDraws);
        // The refused step counts here too: it takes no pooled draw but still draws a card to show
        // the loss.
        EXPECT_EQ(rng.directDraws, static_cast<int>(c.won.size())) << "one direct draw per card";
        ASSERT_EQ(a.record.gambleIcons.size(), 6u);
        for (std::size_t i = 0; i < cards.size(); ++i) EXPECT_EQ(a.record.gambleIcons[i], cards[i]);
        // The list keeps six cards, so n new ones push out the n oldest: after two steps its last
        // place holds what was at index 5 - 2 = 3.
        EXPECT_EQ(a.record.gambleIcons.back(), iconsBefore[5 - cards.size()]) << "the oldest cards drop out";
    }
}

TEST(SlotRound, ACountedRoundDrawsNoCardAndNoScreenForANoWinResult) {
    for (RoundDraws draws : {RoundDraws::shown, RoundDraws::counted}) {
        const bool shown = draws == RoundDraws::shown;
        SCOPED_TRACE(shown ? "shown" : "counted");
        Account a;
        // A forced no-win result: the first pooled value falls in the share.
        CountingRandom rng({0.01, 0.1});
        SlotRound<Terminal> round(lumarelRules(), a.record, a.terminal, rng, draws);
        const std::vector<int> before = a.record.slots;
        const SpinOutcome out = round.spin();
        EXPECT_TRUE(out.forcedNoWin);
        // The forced result uses only the first value, which leaves 0.1 for the double-up below.
        EXPECT_EQ(rng.pooledDraws, 1);
        EXPECT_EQ(rng.directDraws > 0, shown) << "only the game draws the screen it shows";
        if (!shown) {
            // A counted round leaves the screen of the round before in the record, so slots must
            // not be read as its result.
            EXPECT_EQ(a.record.slots, before);
        }
        EXPECT_EQ(a.record.paid(), 0);

        a.record.isTaken = false;
        a.record.setPaid(20);
        const int direct = rng.directDraws;
        const GambleStep s = round.gamble(doubleUp::Red);
        // The pooled value 0.1 gives 10 + 1 = 11, within the 47 that win, so the step is won in
        // both modes.
        EXPECT_TRUE(s.won);
        EXPECT_EQ(rng.directDraws - direct, shown ? 1 : 0);
        // A counted step reports a negative card, so a caller must check it before asking for its
        // colour.
        EXPECT_EQ(s.card >= 0, shown);
    }
}

}  // namespace
}  // namespace vs
