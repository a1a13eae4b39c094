// A store that fails while the app starts: the stored account is never taken
// for a first run, the splash says what is wrong, and nothing is written
// before the account has been read. Records that do not read cleanly and
// meters that disagree are kept and reported, never silently replaced.
#include <gtest/gtest.h>

#include "support/AppHarness.h"

namespace vs {
namespace {

using test::AppHarness;
using test::AppOptions;

// The first field is the credits. Ten credits make one unit of the shown balance, so 77770 appears
// as 7777.00.
constexpr const char* kRecord = "77770#20000#-1#-1";

// Start-up is held back (start = false) so that a test can set a fault on the memory store before
// build() runs. The default rows describe a returning player, whose record differs from a new
// account's.
AppOptions storedAccount(std::map<std::string, std::string> rows = {{"notifications_data", "1101"},
                                                                     {"terminal_data", kRecord}}) {
    AppOptions o = test::inMemory();
    o.stored = std::move(rows);
    o.start = false;
    return o;
}

// Filters the store's call log down to the two writing calls, in order. Other logged calls are
// dropped, so an empty result still allows opens and reads.
std::vector<std::string> writes(const MemoryStore& store) {
    std::vector<std::string> w;
    for (const auto& c : store.calls)
        if (c == "write" || c == "writeRows") w.push_back(c);
    return w;
}

bool splashShowsError(AppHarness& app) { return app.visible("store_error_mc"); }

// One cause of failure. The members are plain function pointers, so the lambdas given for them
// cannot capture. heal must undo exactly what fail set, since both act on the same store within
// one test.
struct FailingStart {
    const char* what;
    void (*fail)(MemoryStore&);
    void (*heal)(MemoryStore&);
    const char* hint;  // the panel's, fitting the reason
};

class StoreFailsAtStart : public ::testing::TestWithParam<FailingStart> {};

TEST_P(StoreFailsAtStart, TheSplashSaysSoAndRetryStartsOnTheStoredAccount) {
    AppHarness app(storedAccount());
    // The fault has to be in place before build(), which begins start-up.
    GetParam().fail(*app.memoryStore);
    app.build();

    // Tried again for a few seconds before the player is told.
    app.advance(VarentoSlotsAndroid::STORE_RETRY_WINDOW_MS - 100);
    // 100 ms short of the window the panel must still be hidden. The next step ends 900 ms past
    // it, leaving room for the last attempt to fail.
    EXPECT_FALSE(splashShowsError(app));
    app.advance(1000);
    ASSERT_TRUE(splashShowsError(app));
    EXPECT_FALSE(app.app().isStarted()) << "no default account is played";
    EXPECT_EQ(app.text("store_error_mc.title_txt"), "YOUR ACCOUNT CANNOT BE READ");
    EXPECT_FALSE(app.text("store_error_mc.reason_txt").empty());
    // storeError() is an optional, so this also fails when it holds nothing.
    EXPECT_EQ(app.app().storeError(), app.text("store_error_mc.reason_txt"));
    EXPECT_EQ(app.text("store_error_mc.hint_txt"), std::string("Nothing has been changed. ") + GetParam().hint);
    EXPECT_TRUE(writes(*app.memoryStore).empty()) << "nothing is written before the account is read";

    // A retry while the cause persists comes back to the same panel.
    app.click("store_error_mc.retry_btn");
    // The panel goes away on the click itself, before any virtual time passes. The retry then gets
    // a whole new window, hence the full wait below.
    EXPECT_FALSE(splashShowsError(app));
    app.advance(VarentoSlotsAndroid::STORE_RETRY_WINDOW_MS + 1000);
    EXPECT_TRUE(splashShowsError(app));

    GetParam().heal(*app.memoryStore);
    app.click("store_error_mc.retry_btn");
    app.waitStarted();
    EXPECT_EQ(app.terminal().credits(), 77770);
    EXPECT_EQ(app.text("balance_txt"), "7777.00");
    // Starting alone must not rewrite the record, so the row is still the same text.
    EXPECT_EQ(app.memoryStore->rows.at("terminal_data"), kRecord);
}

// Four of the causes set the same field, failOpen, and differ only in its text, so their hints can
// only be told apart by the message. The last one matches no specific hint and gets the general
// one. Each name becomes part of a test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(
    Causes, StoreFailsAtStart,
    ::testing::Values(
        FailingStart{"open", [](MemoryStore& s) { s.failOpen = "database is locked (5)"; },
                     [](MemoryStore& s) { s.failOpen.clear(); },
                     "Close other copies of the game, then retry."},
        FailingStart{"read", [](MemoryStore& s) { s.failRead = "disk I/O error (10)"; },
                     [](MemoryStore& s) { s.failRead.clear(); },
                     "The disk does not answer: check it, then retry."},
        FailingStart{"table", [](MemoryStore& s) { s.failCreateTable = "database or disk is full (13)"; },
                     [](MemoryStore& s) { s.failCreateTable.clear(); },
                     "The disk is full: free some space, then retry."},
        FailingStart{"readonly", [](MemoryStore& s) { s.failOpen = "attempt to write a readonly database (8)"; },
                     [](MemoryStore& s) { s.failOpen.clear(); },
                     "Let the account's file be written, then retry."},
        FailingStart{"missing", [](MemoryStore& s) { s.failOpen = "unable to open database file (14)"; },
                     [](MemoryStore& s) { s.failOpen.clear(); },
                     "Check the game's data folder, then retry."},
        FailingStart{"other", [](MemoryStore& s) { s.failOpen = "malformed database schema (11)"; },
                     [](MemoryStore& s) { s.failOpen.clear(); },
                     "Retry, or quit and look at the game's log."}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(StoreFaultsAtStart, ALockThatPassesWithinTheWindowStartsWithoutAWord) {
    AppHarness app(storedAccount());
    app.memoryStore->failOpen = "database is locked (5)";
    app.build();
    app.advance(1200);
    app.memoryStore->failOpen.clear();
    // One retry delay after the lock is gone is enough to reach the next attempt.
    app.advance(VarentoSlotsAndroid::STORE_RETRY_DELAY_MS);
    app.waitStarted();
    EXPECT_FALSE(app.app().storeError());
    EXPECT_EQ(app.terminal().credits(), 77770);
}

TEST(StoreFaultsAtStart, QuitLeavesWithoutWriting) {
    AppHarness app(storedAccount());
    app.memoryStore->failOpen = "attempt to write a readonly database (8)";
    int quits = 0;
    app.build();
    // Set after build(), because app() reaches the entry that build() creates.
    app.app().onQuitRequested = [&quits] { ++quits; };
    app.advance(VarentoSlotsAndroid::STORE_RETRY_WINDOW_MS + 1000);
    ASSERT_TRUE(splashShowsError(app));
    app.click("store_error_mc.quit_btn");
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(writes(*app.memoryStore).empty());
}

TEST(StoreFaultsAtStart, ARecordThatDoesNotReadCleanlyIsKeptBeforeTheFirstSaveReplacesIt) {
    struct Case {
        const char* stored;
        bool kept;
    };
    // In turn: no numbers, fields missing, letters after digits, a well-formed record with a
    // fractional second field, and an empty row. The empty one counts as damaged, not as a first
    // run, because the row exists.
    for (const Case& c : {Case{"abc#xyz", true}, Case{"500", true}, Case{"12abc#20000#-1#-1", true},
                          Case{"12345#20085.5#1700000000#2", false}, Case{"", true}}) {
        AppHarness app(storedAccount({{"notifications_data", "1101"}, {"terminal_data", c.stored}}));
        app.start();
        // Changing the credits causes the first save, and runPending() lets it reach the store.
        // Only then can the copy and the new record be checked.
        app.terminal().setCredits(4321);
        app.loop.runPending();
        // The copy's name has a varying ending, so it is found by its prefix.
        std::optional<std::string> copy;
        for (const auto& [name, value] : app.memoryStore->rows)
            if (name.rfind("terminal_data.damaged-", 0) == 0) copy = value;
        EXPECT_EQ(copy.has_value(), c.kept) << c.stored;
        if (c.kept) {
            EXPECT_EQ(*copy, c.stored);
            EXPECT_TRUE(app.log.contains("did not read cleanly")) << c.stored;
        }
        // The live row is replaced in every case, whether or not a copy was kept.
        EXPECT_EQ(app.memoryStore->rows.at("terminal_data").substr(0, 5), "4321#");
    }
}

TEST(StoreFaultsAtStart, MetersThatDisagreeWithTheBalanceAreReportedAndLeftAsStored) {
    // Declared outside the blocks because they outlive the harness that fills them. Each block
    // destroys its harness, which resets the shared instances, before the next one is made.
    std::string record, meters;
    {
        AppHarness first(test::inMemory());
        first.terminal().setCredits(first.terminal().credits());  // nothing moves
        first.client().showNotificationResult(50);
        first.loop.runPending();
        record = first.memoryStore->rows.at("terminal_data");
        meters = first.memoryStore->rows.at("terminal_meters");
    }
    // At ten credits to the unit, the 50 adds 500 credits, giving 10500.
    EXPECT_EQ(record, "10500#20000#-1#-1");
    {
        // The control case: a record and meters saved together must raise no report.
        AppHarness again(storedAccount({{"notifications_data", "1101"}, {"terminal_data", record},
                                        {"terminal_meters", meters}}));
        again.start();
        EXPECT_FALSE(again.terminal().metersMismatch());
        EXPECT_FALSE(again.log.contains("METERS DO NOT MATCH"));
    }
    {
        // Only the credits differ here: 99999 against meters that were saved with 10500.
        AppHarness edited(storedAccount({{"notifications_data", "1101"}, {"terminal_data", "99999#20000#-1#-1"},
                                         {"terminal_meters", meters}}));
        edited.start();
        EXPECT_TRUE(edited.log.contains("ACCOUNT METERS DO NOT MATCH"));
        EXPECT_EQ(edited.terminal().credits(), 99999) << "never silently corrected";
    }

    AppHarness damaged(storedAccount({{"notifications_data", "1101"}, {"terminal_data", record},
                                      {"terminal_meters", "garbage"}}));
    damaged.start();
    EXPECT_TRUE(damaged.terminal().metersDamaged());
    // A new balance forces a save, which is when the unreadable meters would be overwritten.
    damaged.terminal().setCredits(10400);
    damaged.loop.runPending();
    bool kept = false;
    for (const auto& [name, value] : damaged.memoryStore->rows)
        kept |= name.rfind("terminal_meters.damaged-", 0) == 0 && value == "garbage";
    EXPECT_TRUE(kept);
}

}  // namespace
}  // namespace vs
