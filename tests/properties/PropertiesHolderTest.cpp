// The store's request and listener rules, over an in-memory backend whose
// failures can be switched on.
#include <gtest/gtest.h>

#include "platform/core/CapturingLog.h"
#include "platform/core/MemoryStore.h"
#include "platform/core/Services.h"
#include "properties/PropertiesHolder.h"
#include "support/TestLoop.h"

namespace vs {
namespace {

// Each test drives the holder against a MemoryStore and turns the loop by hand. The listener sits
// on READ_RESULT, which has the same text as WRITE_RESULT, so received gathers the completions of
// single reads and writes in the order they arrive.
class PropertiesHolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services s;
        s.loop = &loop;
        s.log = &log;
        s.store = &store;
        s.dataDir = "/data/app";
        Services::install(s);
        // The holder is a single shared instance; resetting it after the services are installed
        // keeps a holder from an earlier test, with its listeners and open state, out of this one.
        PropertiesHolder::resetInstance();
        holder().addEventListener(PropertiesEvent::READ_RESULT,
                                  [this](const PropertiesEvent& e) { received.push_back(*e.data); });
    }
    void TearDown() override {
        PropertiesHolder::resetInstance();
        Services::uninstall();
    }
    static PropertiesHolder& holder() { return PropertiesHolder::instance(); }
    // The condition never holds, so the loop runs to its limit of 20. That is what lets a test
    // show that something did not arrive.
    void settle() { loop.runUntil([&] { return false; }, 20); }

    TestLoop loop;
    CapturingLog log;
    MemoryStore store{loop};
    std::vector<PropertiesData> received;
};

TEST_F(PropertiesHolderTest, OpensLazilyOnceWithTheFileInTheDataFolder) {
    EXPECT_TRUE(store.calls.empty());
    holder().getValue("notifications_data");
    settle();
    holder().getValue("terminal_data");
    settle();
    EXPECT_EQ(store.openedPath, "/data/app/properties.db");
    // Neither SetUp nor adding a listener opens the store; the first request does, and the second
    // goes straight to its read.
    EXPECT_EQ(store.calls, (std::vector<std::string>{"open", "createTable", "read", "read"}));
    EXPECT_TRUE(log.contains("/data/app/properties.db"));
}

TEST_F(PropertiesHolderTest, AFailedReadCompletesMarkedFailedNeverAsAMissingValue) {
    store.rows["terminal_data"] = "500";
    store.failRead = "disk I/O error";
    holder().getValue("terminal_data");
    settle();
    ASSERT_EQ(received.size(), 1u);
    // The third field is the error. A value that was never stored also has nullopt here but no
    // error, and the difference keeps a read failure from passing for a new account.
    EXPECT_EQ(received[0], (PropertiesData{"terminal_data", std::nullopt, "disk I/O error"}));
    EXPECT_TRUE(log.contains("disk I/O error"));
}

TEST_F(PropertiesHolderTest, AReadThatFailsOnceIsTriedAgainBeforeItCountsAsMissing) {
    // A stored account must not be taken for a first run because one read failed.
    store.rows["terminal_data"] = "500";
    store.failRead = "disk I/O error";
    // Two failures mean the third read answers, and the holder must report that one alone, with no
    // completion for the failed tries.
    store.failReadTimes = 2;
    holder().getValue("terminal_data");
    settle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (PropertiesData{"terminal_data", "500"}));
}

TEST_F(PropertiesHolderTest, AFailedWriteStillCompletesWithItsPair) {
    store.failWrite = "database or disk is full";
    holder().setValue("terminal_data", "500");
    settle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (PropertiesData{"terminal_data", "500", "database or disk is full"}));
    EXPECT_TRUE(log.contains("database or disk is full"));
}

TEST_F(PropertiesHolderTest, AFailedOpenCompletesWaitingRequestsAndTheNextRequestRetries) {
    store.failOpen = "unable to open database file";
    holder().getValue("notifications_data");
    settle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (PropertiesData{"notifications_data", std::nullopt, "unable to open database file"}));
    EXPECT_FALSE(holder().isReady());

    // The holder stays the same; a failed open leaves it not ready, so the next request opens
    // again. The first request was already answered and is not repeated, hence two completions in
    // total.
    store.failOpen.clear();
    store.rows["terminal_data"] = "500";
    holder().getValue("terminal_data");
    settle();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], (PropertiesData{"terminal_data", "500"}));
    EXPECT_TRUE(holder().isReady());
}

TEST_F(PropertiesHolderTest, AFailedTableStatementCountsAsAFailedOpen) {
    store.failCreateTable = "table statement failed";
    holder().setValue("notifications_data", "1101");
    settle();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (PropertiesData{"notifications_data", "1101", "table statement failed"}));
    EXPECT_FALSE(holder().isInit());
}

TEST_F(PropertiesHolderTest, RowsAreStoredTogetherAndOnlyTheirOwnCompletionHears) {
    std::vector<std::string> outcomes;
    // An empty error text is success. The same callback serves three calls, so outcomes shows
    // their order.
    auto done = [&outcomes](const std::string& error) { outcomes.push_back(error.empty() ? "ok" : error); };
    holder().setValues({{"terminal_data", "500"}, {"terminal_meters", "m"}}, done);
    settle();
    EXPECT_EQ(store.rows.at("terminal_data"), "500");
    EXPECT_EQ(store.rows.at("terminal_meters"), "m");

    store.failWrite = "database or disk is full";
    holder().setValues({{"terminal_data", "600"}, {"terminal_meters", "n"}}, done);
    settle();
    EXPECT_EQ(store.rows.at("terminal_data"), "500") << "a failed set stores none of its rows";
    EXPECT_EQ(outcomes, (std::vector<std::string>{"ok", "database or disk is full"}));
    EXPECT_TRUE(received.empty()) << "the listeners of single requests hear nothing";

    store.failWrite.clear();
    store.failOpen = "unable to open database file";
    // The present holder is already open and would not meet the failure; a new one has to open the
    // store again.
    PropertiesHolder::resetInstance();
    PropertiesHolder::instance().setValues({{"terminal_data", "700"}}, done);
    settle();
    EXPECT_EQ(outcomes.back(), "unable to open database file");
    EXPECT_EQ(store.rows.at("terminal_data"), "500");
}

TEST_F(PropertiesHolderTest, AListenerThatRemovesItselfHearsOnlyTheFirstCompletion) {
    int calls = 0;
    PropertiesHolder::ListenerId id = 0;
    // id is captured by reference because it gets its value only when addEventListener returns.
    // The listener then removes itself while the event is being delivered, and delivery to the
    // others must go on.
    id = holder().addEventListener(PropertiesEvent::WRITE_RESULT, [&](const PropertiesEvent&) {
        ++calls;
        holder().removeEventListener(PropertiesEvent::WRITE_RESULT, id);
    });
    holder().setValue("a", "1");
    settle();
    holder().setValue("a", "2");
    settle();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(received.size(), 2u) << "the other listener keeps hearing";
}

TEST_F(PropertiesHolderTest, AListenerRemovedByAnEarlierOneIsNotCalled) {
    int late = 0;
    PropertiesHolder::ListenerId lateId = 0;
    // Listeners are called in the order they were added, so this one runs before the late one and
    // takes it out during the same delivery.
    holder().addEventListener(PropertiesEvent::READ_RESULT, [&](const PropertiesEvent&) {
        holder().removeEventListener(PropertiesEvent::READ_RESULT, lateId);
    });
    lateId = holder().addEventListener(PropertiesEvent::READ_RESULT, [&](const PropertiesEvent&) { ++late; });
    holder().getValue("x");
    settle();
    EXPECT_EQ(late, 0);
}

TEST_F(PropertiesHolderTest, InitSuccessReachesItsListenersAndAReadyStoreSendsItAtOnce) {
    int inits = 0;
    holder().addEventListener(PropertiesEvent::INIT_SUCCESS, [&](const PropertiesEvent&) { ++inits; });
    holder().getValue("x");
    settle();
    EXPECT_EQ(inits, 1);
    // Already ready, so the event comes inside the call: no settle() stands before the next check,
    // and the store is not opened again.
    holder().initDb();
    EXPECT_EQ(inits, 2);
    EXPECT_EQ(store.calls.front(), "open");
    EXPECT_EQ(std::count(store.calls.begin(), store.calls.end(), "open"), 1);
}

TEST_F(PropertiesHolderTest, ACompletionAfterAResetReachesNobody) {
    // The request is still waiting when the holder goes; whatever the loop delivers afterwards
    // must find no listener.
    holder().getValue("x");
    PropertiesHolder::resetInstance();
    settle();
    EXPECT_TRUE(received.empty());
}

TEST(PropertiesEventTest, ReadAndWriteResultsAreOneKind) {
    EXPECT_STREQ(PropertiesEvent::READ_RESULT, "read_result");
    EXPECT_STREQ(PropertiesEvent::WRITE_RESULT, "read_result");
    EXPECT_STREQ(PropertiesEvent::INIT_SUCCESS, "init_success");
    PropertiesEvent e(PropertiesEvent::READ_RESULT, PropertiesData{"n", "v"});
    PropertiesEvent copy = e;
    EXPECT_EQ(copy.type, e.type);
    EXPECT_EQ(copy.data, e.data);
    EXPECT_FALSE(PropertiesEvent(PropertiesEvent::INIT_SUCCESS).data.has_value());
}

}  // namespace
}  // namespace vs
