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
    const std::string text = m.toString();
    EXPECT_EQ(text, "1#450#1000#0#0#0#0#10#10000#20085.5");
    EXPECT_EQ(AccountMeters::parse(text), m);
    for (const char* bad : {"", "garbage", "2#450#1000#0#0#0#0#10#10000#20085.5", "1#450#1000#0#0#0#0#10#10000",
                            "1#450#1000#0#0#0#0#10#10000#20085.5#7", "1#45x#1000#0#0#0#0#10#10000#20085.5",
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
    EXPECT_FALSE(m.mismatch(9940, 20055, 95));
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
    EXPECT_EQ(account.meters.staked, 180);
    EXPECT_EQ(account.meters.rounds, 1);
    expectLastSaveExplained();

    round().setPaid(50);  // shown, not collected: saved as if taken
    expectLastSaveExplained();
    EXPECT_EQ(AccountMeters::parse(saves.back().meters)->won, 500);
    EXPECT_EQ(account.meters.won, 0) << "only the saved copy carries the fold";
    ASSERT_TRUE(takeWin(account, round()));
    EXPECT_EQ(account.meters.won, 500);
    expectLastSaveExplained();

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

TEST_F(MeteredAccount, AtTheCeilingOnlyWhatTheBalanceTookIsCounted) {
    account.setCredits(Terminal::kMaxCredits - 100);
    account.meters = AccountMeters::startingAt(account.credits(), account.maxWin);
    round().isTaken = false;
    round().setPaid(50);  // 500 units, of which the balance takes 100
    const AccountFields folded = AccountFields::read(saves.back().record);
    EXPECT_EQ(folded.credits, Terminal::kMaxCredits);
    EXPECT_EQ(folded.pool, 19900);
    expectLastSaveExplained();
    ASSERT_TRUE(takeWin(account, round()));
    EXPECT_EQ(account.credits(), Terminal::kMaxCredits);
    EXPECT_EQ(account.maxWin, 19900);
    expectLastSaveExplained();
}

}  // namespace
}  // namespace vs
