#pragma once
// A test of the SQLite store itself: a real-time loop for its worker thread,
// a log that keeps its lines, and the wait for one completion.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/CapturingLog.h"
#include "platform/core/Services.h"
#include "platform/sqlite/SqliteStore.h"
#include "support/TestLoop.h"

namespace vs::test {

class RealStoreTest : public ::testing::Test {
public:
    void SetUp() override {
        Services s;
        s.loop = &loop;
        s.log = &log;
        Services::install(s);
    }
    void TearDown() override {
        store.reset();
        Services::uninstall();
    }

    // Runs op and waits for its completion; a missing one is a failed completion.
    StoreCompletion await(const std::function<void(StoreBackend::Done)>& op) {
        std::optional<StoreCompletion> got;
        op([&got](const StoreCompletion& c) { got = c; });
        EXPECT_TRUE(loop.runUntil([&] { return got.has_value(); }, 10000));
        if (got) return *got;
        StoreCompletion none;
        none.ok = false;
        none.error = "no completion";
        return none;
    }
    // A run of the store on the file at path, opened with its tables as start-up does.
    void openStore(const std::string& path) {
        store = std::make_unique<SqliteStore>(loop, &log);
        ASSERT_TRUE(await([&](auto done) { store->open(path, done); }).ok);
        ASSERT_TRUE(await([&](auto done) { store->createTable(done); }).ok);
    }
    StoreCompletion writeRows(StoreBatch b) {
        return await([&](auto done) { store->writeRows(std::move(b), done); });
    }

    TestLoop loop;
    CapturingLog log;
    std::unique_ptr<SqliteStore> store;
};

}  // namespace vs::test
