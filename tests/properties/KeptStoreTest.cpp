// The store on the loop with its files kept through a StoreSync (as in the
// browser): a change completes only once its flush reported success, a failed
// flush fails the save, a failed load fails the open, and statements run one
// at a time, never overlapping a flush.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "platform/core/CapturingLog.h"
#include "platform/sqlite/FlushQueue.h"
#include "platform/sqlite/SqliteStore.h"
#include "support/TempFolder.h"
#include "support/TestLoop.h"

namespace vs {
namespace {

// Holds every load and flush until the test answers it.
struct HeldSync : StoreSync {
    std::deque<Done> loads, flushes;
    int flushesStarted = 0;
    void load(Done done) override { loads.push_back(std::move(done)); }
    void flush(Done done) override {
        ++flushesStarted;
        flushes.push_back(std::move(done));
    }
    void answerLoad(const std::string& error = {}) {
        ASSERT_FALSE(loads.empty());
        Done d = std::move(loads.front());
        loads.pop_front();
        d(error);
    }
    void answerFlush(const std::string& error = {}) {
        ASSERT_FALSE(flushes.empty());
        Done d = std::move(flushes.front());
        flushes.pop_front();
        d(error);
    }
};

class KeptStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }

    // Runs the loop a little: what is posted, not what waits for the sync.
    void settle() { loop.runUntil([] { return false; }, 30); }

    // Opens the store with the load and the flushes of the open answered well.
    void openWell() {
        store.open(folder.path() + "/properties.db", [this](const StoreCompletion& c) { opened = c; });
        settle();
        sync.answerLoad();
        settle();
        sync.answerFlush();
        settle();
        ASSERT_TRUE(opened && opened->ok) << (opened ? opened->error : "no completion");
        store.createTable([this](const StoreCompletion& c) { created = c; });
        settle();
        sync.answerFlush();
        settle();
        ASSERT_TRUE(created && created->ok);
    }

    test::TempFolder folder{"vs-kept-store-"};
    TestLoop loop;
    CapturingLog log;
    HeldSync sync;
    SqliteStore store{loop, sync, &log};
    std::optional<StoreCompletion> opened, created;
};

TEST_F(KeptStoreTest, ASaveCompletesOnlyAfterItsFlushAndTheNextStatementWaitsForIt) {
    openWell();
    std::optional<StoreCompletion> saved, readBack;
    store.writeRows(StoreBatch{{{"terminal_data", "100"}}, {}, 100},
                    [&](const StoreCompletion& c) { saved = c; });
    store.read("terminal_data", [&](const StoreCompletion& c) { readBack = c; });
    settle();
    EXPECT_FALSE(saved) << "a save in memory only is not stored";
    EXPECT_FALSE(readBack) << "the read ran while the save's flush was in flight";
    EXPECT_EQ(sync.flushes.size(), 1u);
    sync.answerFlush();
    settle();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->ok);
    ASSERT_TRUE(readBack && readBack->ok);
    EXPECT_EQ(readBack->value, "100");
    EXPECT_EQ(sync.flushesStarted, 3) << "the read asked for a flush";
}

TEST_F(KeptStoreTest, AFailedFlushFailsTheSaveAndTheSameSaveIssuedAgainIsKept) {
    openWell();
    std::optional<StoreCompletion> first, second;
    store.write("terminal_data", "200", [&](const StoreCompletion& c) { first = c; });
    settle();
    sync.answerFlush("QuotaExceededError");
    settle();
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->ok);
    EXPECT_NE(first->error.find("QuotaExceededError"), std::string::npos) << first->error;
    store.write("terminal_data", "200", [&](const StoreCompletion& c) { second = c; });
    settle();
    sync.answerFlush();
    settle();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->ok);
}

TEST_F(KeptStoreTest, StorageThatCannotBeReadFailsTheOpenWithItsReasonAndARetryLoadsAgain) {
    std::optional<StoreCompletion> c1, c2;
    const std::string path = folder.path() + "/properties.db";
    store.open(path, [&](const StoreCompletion& c) { c1 = c; });
    settle();
    sync.answerLoad("SecurityError: The operation is insecure.");
    settle();
    ASSERT_TRUE(c1);
    EXPECT_FALSE(c1->ok);
    EXPECT_NE(c1->error.find("The operation is insecure"), std::string::npos) << c1->error;
    EXPECT_FALSE(store.isOpen());
    EXPECT_TRUE(sync.flushes.empty()) << "nothing was made to keep";

    store.open(path, [&](const StoreCompletion& c) { c2 = c; });
    settle();
    ASSERT_EQ(sync.loads.size(), 1u);
    sync.answerLoad();
    settle();
    sync.answerFlush();
    settle();
    ASSERT_TRUE(c2);
    EXPECT_TRUE(c2->ok) << c2->error;
    EXPECT_TRUE(store.isOpen());
}

TEST_F(KeptStoreTest, AStoreGoneBeforeItsFlushAnsweredIgnoresTheAnswer) {
    auto gone = std::make_unique<SqliteStore>(loop, sync, &log);
    bool called = false;
    gone->open(folder.path() + "/properties.db", [&](const StoreCompletion&) { called = true; });
    settle();
    sync.answerLoad();
    gone.reset();
    settle();
    EXPECT_FALSE(called);
}

// The browser's storage joins flushes: an ask while one runs is answered by
// the next, which starts when the running one ends, never beside it.
TEST(FlushQueueTest, AsksDuringAFlushAreAnsweredTogetherByTheNextOne) {
    int started = 0;
    FlushQueue queue([&] { ++started; });
    std::vector<std::string> answers(3, "none");
    queue.ask([&](const std::string& e) { answers[0] = e; });
    EXPECT_EQ(started, 1);
    queue.ask([&](const std::string& e) { answers[1] = e; });
    queue.ask([&](const std::string& e) { answers[2] = e; });
    EXPECT_EQ(started, 1) << "a flush began beside the running one";
    queue.flushed("");
    EXPECT_EQ(answers[0], "");
    EXPECT_EQ(answers[1], "none") << "answered by a flush that began before its change";
    EXPECT_EQ(started, 2);
    queue.flushed("QuotaExceededError");
    EXPECT_EQ(answers[1], "QuotaExceededError");
    EXPECT_EQ(answers[2], "QuotaExceededError");
    EXPECT_FALSE(queue.running());
    EXPECT_EQ(started, 2);
}

}  // namespace
}  // namespace vs
