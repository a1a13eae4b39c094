// The account's meters: their stored text, that every money path counts on
// them before the save it starts, and that they explain balance and pool.
#include <gtest/gtest.h>

#include "account/Terminal.h"
#include "lobby/GambleBonusRules.h"
#include "slots/engine/OutcomeControl.h"
#include "support/CatalogRecords.h"
#include "support/RecordedSaves.h"

namespace vs {
namespace {

TEST(AccountMeters, TextRoundTripsAndAnythingElseIsDamaged) {
    AccountMeters m = AccountMeters::startingAt(10000, 20085.5);
    m.staked = 450;
    m.won = 1000;
    m.rounds = 10;
    m.winsLost = 30;
    const std::string text = m.toString();
    EXPECT_EQ(text, "2#450#1000#0#0#0#0#10#10000#20085.5#30");
    EXPECT_EQ(AccountMeters::parse(text), m);
    // A record of the first version, stored by an older build, reads with nothing lost.
    m.winsLost = 0;
    EXPECT_EQ(AccountMeters::parse("1#450#1000#0#0#0#0#10#10000#20085.5"), m);
    for (const char* bad : {"", "garbage", "2#450#1000#0#0#0#0#10#10000#20085.5", "1#450#1000#0#0#0#0#10#10000",
                            "1#450#1000#0#0#0#0#10#10000#20085.5#7", "3#450#1000#0#0#0#0#10#10000#20085.5#0",
                            "2#450#1000#0#0#0#0#10#10000#20085.5#x", "1#45x#1000#0#0#0#0#10#10000#20085.5",
                            "1# 450#1000#0#0#0#0#10#10000#20085.5", "1#450#1000#0#0#0#0#10#10000#nan",
                            // sums of these would leave the 64-bit range (found by fuzzing)
                            "1#500#3006666666661000050#0#0#0#6370012100001300478#370012018#8#20300",
                            "1#1000000000000001#0#0#0#0#0#0#0#0"})
        EXPECT_FALSE(AccountMeters::parse(bad)) << bad;
}

TEST(AccountMeters, MismatchNamesWhatDisagrees) {
    AccountMeters m = AccountMeters::startingAt(10000, 20000);
    m.staked = 100;
    m.won = 40;
    // The balance is 10000 - 100 + 40 = 9940. The pool gains 95 percent of the stake and pays the
    // win: 20000 + 95 - 40 = 20055.
    EXPECT_FALSE(m.mismatch(9940, 20055, 95));
    // One unit off is enough to be reported, and the message carries the actual figure, not the
    // expected one.
    EXPECT_NE(m.mismatch(9941, 20055, 95).value().find("balance 9941"), std::string::npos);
    EXPECT_NE(m.mismatch(9940, 20054, 95).value().find("pool 20054"), std::string::npos);
}

class MeteredAccount : public ::testing::Test {
protected:
    test::RecordedSaves recorded;
    std::vector<AccountSave>& saves = recorded.saves;
    Terminal account{std::string("10000#20000#-1#-1"), recorded, test::testStartupDraws(), std::nullopt,
                     test::catalogRecordTypes()};
    GameProperties& round() { return account.roundRecord<GameProperties>("lumarel"); }
    // The meters of the last save explain its balance and pool.
    void expectLastSaveExplained() {
        ASSERT_FALSE(saves.empty());
        const AccountFields f = AccountFields::read(saves.back().record);
        const auto m = AccountMeters::parse(saves.back().meters);
        ASSERT_TRUE(m) << saves.back().meters;
        EXPECT_FALSE(m->mismatch(f.credits, f.pool, account.percentage)) << saves.back().record;
    }
};

TEST_F(MeteredAccount, EveryMoneyPathCountsBeforeItsSave) {
    round().betPerLine = 2;
    ASSERT_TRUE(placeBet(account, round()));
    // Meters count ten units to a credit, so this stake is 18 credits; likewise the 50 paid below
    // becomes 500 and the gamble of 100 becomes 1000.
    EXPECT_EQ(account.meters.staked, 180);
    EXPECT_EQ(account.meters.rounds, 1);
    expectLastSaveExplained();

    round().setPaid(50);  // shown, not collected: saved as if taken
    expectLastSaveExplained();
    EXPECT_EQ(AccountMeters::parse(saves.back().meters)->won, 500);
    EXPECT_EQ(account.meters.won, 0) << "only the saved copy carries the fold";
    // Taking the win moves the 500 into the live meters. Had they taken it when it was shown, it
    // would now be counted twice.
    ASSERT_TRUE(takeWin(account, round()));
    EXPECT_EQ(account.meters.won, 500);
    expectLastSaveExplained();

    // A default outcome is a loss, so nothing remains staked.
    const std::int64_t staked = gamble::settle(account, 100, {gamble::Red, gamble::kNone}, {}, true);
    EXPECT_EQ(staked, 0);
    EXPECT_EQ(account.meters.gambleIn, 1000);
    expectLastSaveExplained();
    gamble::Outcome won;
    won.won = true;
    gamble::settle(account, 10, {gamble::kNone, gamble::Clubs}, won, false);
    EXPECT_EQ(account.meters.gambleOut, 300);
    expectLastSaveExplained();
}

// A win shown is saved as won; a double-up that then loses it leaves "won" as
// the save counted it and counts the loss on a meter of its own: no stored
// meter ever goes back, and every save's meters explain its balance.
TEST_F(MeteredAccount, ADoubleUpThatLosesASavedWinKeepsEveryMeterRising) {
    std::vector<AccountMeters> stored;
    auto lastStored = [&] {
        const auto m = AccountMeters::parse(saves.back().meters);
        EXPECT_TRUE(m);
        if (m) stored.push_back(*m);
        expectLastSaveExplained();
    };
    for (int round_ = 0; round_ < 2; ++round_) {
        round().betPerLine = 1;
        ASSERT_TRUE(placeBet(account, round()));
        lastStored();
        round().setPaid(40);  // on screen: saved as won
        lastStored();
        round().setPaid(80);  // a double-up won
        lastStored();
        round().setPaid(0);  // the next one lost
        lastStored();
    }
    round().betPerLine = 1;
    ASSERT_TRUE(placeBet(account, round()));
    round().setPaid(30);
    lastStored();
    ASSERT_TRUE(takeWin(account, round()));
    lastStored();
    for (std::size_t i = 1; i < stored.size(); ++i) {
        const AccountMeters &a = stored[i - 1], &b = stored[i];
        for (auto [before, after] : {std::pair{a.staked, b.staked}, {a.won, b.won}, {a.winsLost, b.winsLost},
                                     {a.rounds, b.rounds}})
            EXPECT_LE(before, after) << "save " << i << ": " << a.toString() << " -> " << b.toString();
    }
    EXPECT_EQ(stored.back().won, 2 * 800 + 300);
    EXPECT_EQ(stored.back().winsLost, 2 * 800);
    EXPECT_EQ(account.credits(), 10000 - 3 * 90 + 300);
}

// A stored record of the old form, whose "won" had gone back with a lost
// double-up, still reads, explains the balance and counts on.
TEST(AccountMeters, AnOldRecordReadsAndCountsOn) {
    test::RecordedSaves recorded;
    const std::vector<AccountSave>& saves = recorded.saves;
    Terminal account(std::string("9910#20085.5#-1#-1"), recorded, test::testStartupDraws(),
                     std::string("1#90#0#0#0#0#0#1#10000#20000"), test::catalogRecordTypes());
    EXPECT_FALSE(account.metersDamaged());
    EXPECT_FALSE(account.metersMismatch()) << *account.metersMismatch();
    account.onSave();
    ASSERT_EQ(saves.size(), 1u);
    EXPECT_EQ(saves[0].meters.substr(0, 2), "2#") << "saved in the new form";
}

TEST_F(MeteredAccount, AtTheCeilingOnlyWhatTheBalanceTookIsCounted) {
    account.setCredits(Terminal::kMaxCredits - 100);
    // setCredits moved the balance without a bet or a win to explain it, so the meters start
    // afresh from the new balance and pool.
    account.meters = AccountMeters::startingAt(account.credits(), account.maxWin);
    round().isTaken = false;
    round().setPaid(50);  // 500 units, of which the balance takes 100
    // The saved copy already applies the ceiling: the pool gives up only the 100 units that fit,
    // 20000 - 100 = 19900, and not the full 500.
    const AccountFields folded = AccountFields::read(saves.back().record);
    EXPECT_EQ(folded.credits, Terminal::kMaxCredits);
    EXPECT_EQ(folded.pool, 19900);
    expectLastSaveExplained();
    // The real take must end on the same balance and pool as the saved copy did, so a restart
    // between the two changes nothing.
    ASSERT_TRUE(takeWin(account, round()));
    EXPECT_EQ(account.credits(), Terminal::kMaxCredits);
    EXPECT_EQ(account.maxWin, 19900);
    expectLastSaveExplained();
}

// The round's row at the ceiling shows both the win and what the balance took.
TEST_F(MeteredAccount, AtTheCeilingTheRoundsRowShowsTheWinAndWhatTheBalanceTook) {
    account.setCredits(Terminal::kMaxCredits - 10);
    account.meters = AccountMeters::startingAt(account.credits(), account.maxWin);
    round().betPerLine = 1;
    HistoryEntry e;
    e.game = "lumarel";
    e.betPerLine = 1;
    e.lines = round().lines();
    e.denomination = account.denomination;
    e.balanceBefore = account.credits();
    account.history.beginRound(e);
    {
        SaveHold hold(account);
        ASSERT_TRUE(placeBet(account, round()));  // 90 units
        round().setPaid(50);                      // 500 units; the balance takes 100
        account.history.roundInFlight()->win = 50;
    }
    ASSERT_TRUE(takeWin(account, round()));
    account.history.endRound();
    account.onSave();
    const HistoryRow& row = saves.back().history.back();
    const auto read = fromHistoryRow(row);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->win, 50);
    EXPECT_EQ(read->balanceAfter, Terminal::kMaxCredits);
    EXPECT_EQ(read->detail, (HistoryDetail{{"balance_took", std::int64_t{100}}}));
    expectLastSaveExplained();
}

}  // namespace
}  // namespace vs
