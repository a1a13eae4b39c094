// The account as the app owns it: the Terminal saves straight into its own
// saver and on to the store, with no app or frame in between; whether saves
// fail is the saver's to say, and the Terminal takes no stake meanwhile.
#include <gtest/gtest.h>

#include <string>

#include "account/Account.h"
#include "platform/core/MemoryStore.h"
#include "properties/PropertiesHolder.h"
#include "support/LoopLogTest.h"

namespace vs {
namespace {

// Builds a real Account on an in-memory store and follows a credit change from the Terminal
// through the saver to the stored rows. Each test opens an account with chosen stored values, acts
// on its Terminal, and runs the loop before it reads the store. The account is handed no store of
// its own, so SetUp puts one in the Services before anything is opened, and TearDown drops the
// account before the shared state is reset.
class AccountTest : public test::LoopLogTest {
protected:
    void SetUp() override {
        LoopLogTest::SetUp();
        Services::get().store = &store;
        Services::get().dataDir = "/data/app";
        PropertiesHolder::resetInstance();
    }
    void TearDown() override {
        account.reset();
        PropertiesHolder::resetInstance();
        LoopLogTest::TearDown();
    }
    Account& open(StoredAccount stored) {
        // The new account is built before the assignment destroys the old one, so a test that
        // opens twice resets account in between. A reference returned earlier ends with its
        // account.
        account = std::make_unique<Account>(stored, std::vector<RoundRecordType>{}, RandomStreams(1));
        return *account;
    }
    // The rows whose name begins with prefix.
    std::vector<std::string> valuesUnder(const std::string& prefix) const {
        std::vector<std::string> values;
        for (const auto& [name, value] : store.rows)
            if (name.rfind(prefix, 0) == 0) values.push_back(value);
        return values;
    }

    MemoryStore store{loop};
    std::unique_ptr<Account> account;
};

TEST_F(AccountTest, ASaveGoesFromTheTerminalThroughItsSaverToTheStore) {
    Terminal& t = open({.record = std::string("1000#20000#-1#-1")}).terminal();
    t.setCredits(900);
    loop.runPending();
    EXPECT_EQ(store.rows["terminal_data"], "900#20000#-1#-1");
    EXPECT_EQ(store.rows["terminal_meters"], t.metersRecord());
    EXPECT_FALSE(account->saver().failing());
    EXPECT_TRUE(t.takesStakes());
}

TEST_F(AccountTest, WhileTheLatestSaveFailsTheTerminalTakesNoStake) {
    Terminal& t = open({.record = std::string("1000#20000#-1#-1")}).terminal();
    std::vector<bool> heard;
    account->saver().onFailingChanged = [&](bool failing) { heard.push_back(failing); };
    store.failWrite = "disk full";
    t.setCredits(900);
    loop.runPending();
    EXPECT_TRUE(account->saver().failing());
    EXPECT_FALSE(t.takesStakes());

    store.failWrite.clear();
    // No further credit change is made here: passing the retry interval is enough for the saver to
    // write the 900 that failed before.
    loop.advance(AccountSaver::kRetryMs);
    loop.runPending();
    EXPECT_EQ(store.rows["terminal_data"], "900#20000#-1#-1");
    EXPECT_TRUE(t.takesStakes());
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(AccountTest, WhatDidNotReadCleanlyIsKeptAsideByTheFirstSave) {
    Terminal& t = open({.record = std::string("12abc"), .meters = std::string("not meters")}).terminal();
    EXPECT_TRUE(t.metersDamaged());
    loop.runPending();
    EXPECT_TRUE(valuesUnder("terminal_data.damaged-").empty()) << "building the account writes nothing";
    // The damaged record still reads as 12 credits, so 13 is a real change and sets off the save
    // that puts the old texts aside.
    t.setCredits(13);
    loop.runPending();
    EXPECT_EQ(valuesUnder("terminal_data.damaged-"), std::vector<std::string>{"12abc"});
    EXPECT_EQ(valuesUnder("terminal_meters.damaged-"), std::vector<std::string>{"not meters"});
}

TEST_F(AccountTest, AHistoryThatCouldNotBeReadIsNotWrittenThisRun) {
    EXPECT_FALSE(open({.historyRead = false}).terminal().history.writes());
    account.reset();
    EXPECT_TRUE(open({.historyRead = true}).terminal().history.writes());
}

}  // namespace
}  // namespace vs
