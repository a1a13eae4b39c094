// The properties store against the real SQLite backend in a temporary folder.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/CapturingLog.h"
#include "platform/core/Services.h"
#include "platform/sqlite/SqliteStore.h"
#include "properties/PropertiesHolder.h"
#include "support/TempFolder.h"
#include "support/TestLoop.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Drives the properties holder over a SQLite store in a temporary folder and checks both what
// callers get back and what the file holds. A request goes from the holder to the store installed
// in Services, and its completion comes back on the loop as an event that the fixture's listener
// appends to received. The helpers issue a request and run the loop until that list has grown.
// startApp and stopApp bound one run of the app, so a test can stop it, alter the files and start
// again in the same folder.
class PropertiesStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char tmpl[] = "/tmp/vs-store-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir = tmpl;
        startApp(dir.string());
    }
    // The store lets go of its files before the folder is deleted. With ec passed in, a failed
    // removal is reported there and does not throw out of the teardown.
    void TearDown() override {
        stopApp();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    // One run of the app: a fresh shared store over a fresh connection.
    void startApp(const std::string& dataDir) {
        store = std::make_unique<SqliteStore>(loop, &log);
        Services s;
        s.loop = &loop;
        s.log = &log;
        s.store = store.get();
        s.dataDir = dataDir;
        // Services are installed before the holder is reset, so that a holder made from here on
        // finds this run's store and folder.
        Services::install(s);
        PropertiesHolder::resetInstance();
        // The reset dropped the holder that the last run's listener was added to, so the listener
        // is added anew, and completions are counted from zero again.
        received.clear();
        listener = holder().addEventListener(PropertiesEvent::READ_RESULT, [this](const PropertiesEvent& e) {
            ASSERT_TRUE(e.data.has_value());
            received.push_back(*e.data);
        });
    }
    void stopApp() {
        // The holder goes first, while the store that Services points to is still alive.
        PropertiesHolder::resetInstance();
        store.reset();  // finishes what was issued
        Services::uninstall();
    }

    static PropertiesHolder& holder() { return PropertiesHolder::instance(); }

    // Here n is a total since received was last cleared, not a number of further completions: with
    // two already in the list, waiting for one more means passing 3.
    void waitFor(std::size_t n) {
        ASSERT_TRUE(loop.runUntil([&] { return received.size() >= n; }, 10000))
            << "only " << received.size() << " of " << n << " completions arrived";
    }
    PropertiesData read(const std::string& name) {
        // Counted before the request is issued, so that an older completion cannot pass for the
        // answer. The newest entry belongs to this request as long as no other one is outstanding.
        const std::size_t before = received.size();
        holder().getValue(name);
        waitFor(before + 1);
        return received.back();
    }
    // The fixture listens for READ_RESULT, yet this wait ends as well, because the completion of a
    // write reaches that listener too.
    void write(const std::string& name, const std::string& value) {
        const std::size_t before = received.size();
        holder().setValue(name, value);
        waitFor(before + 1);
    }

    // Reads the file directly, past the store.
    std::vector<std::pair<std::string, std::string>> rowsOnDisk() {
        std::vector<std::pair<std::string, std::string>> rows;
        sqlite3* db = nullptr;
        // A second, read-only connection sees what the store has committed, including rows that
        // are still in the write-ahead log.
        EXPECT_EQ(sqlite3_open_v2((dir / "properties.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT name, value FROM properties ORDER BY name", -1, &st, nullptr),
                  SQLITE_OK);
        // A failed prepare leaves st null and the result empty. The text pointers hold only until
        // the next step, so each row is copied into strings at once.
        while (st && sqlite3_step(st) == SQLITE_ROW)
            rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)),
                              reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        // The statement is finalized before the close, since sqlite3_close refuses a connection
        // that still has one.
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }

    fs::path dir;
    TestLoop loop;
    CapturingLog log;
    // Declared after loop and log, which it is given at construction, so that it is destroyed
    // before them.
    std::unique_ptr<SqliteStore> store;
    // Completions of reads and writes alike, in order of arrival.
    std::vector<PropertiesData> received;
    PropertiesHolder::ListenerId listener = 0;
};

TEST_F(PropertiesStoreTest, FreshInstallReadsNoneAndReportsTheFile) {
    // A name that was never stored completes with nullopt and no error, which differs from both
    // the empty text and a failed read.
    EXPECT_EQ(read("terminal_data"), (PropertiesData{"terminal_data", std::nullopt}));
    EXPECT_TRUE(holder().isReady());
    EXPECT_TRUE(fs::exists(dir / "properties.db"));
    EXPECT_TRUE(log.contains((dir / "properties.db").string()));
    EXPECT_TRUE(log.contains("Database is opened"));
}

TEST_F(PropertiesStoreTest, WritingTwiceLeavesOneRow) {
    write("notifications_data", "1101");
    write("notifications_data", "1101");
    EXPECT_EQ(received.back(), (PropertiesData{"notifications_data", "1101"}));
    using Rows = std::vector<std::pair<std::string, std::string>>;
    // The row count is checked in the file itself, because a read through the holder would look
    // the same with two equal rows.
    EXPECT_EQ(rowsOnDisk(), (Rows{{"notifications_data", "1101"}}));
}

TEST_F(PropertiesStoreTest, ValuesComeBackUnchanged) {
    // Covers quotes and a statement separator, the records' own separators, the empty text,
    // control characters with a two-byte UTF-8 letter, and a text of 100000 characters.
    const std::vector<std::string> values = {
        "12345#20085.5#1700000000#2",
        "it's \"quoted\"; DROP TABLE properties; --",
        "a,b,c#d",
        "",
        "line\nbreak\ttab \xc3\xa9",
        std::string(100000, 'x'),
    };
    for (const auto& v : values) {
        write("terminal_data", v);
        const PropertiesData got = read("terminal_data");
        ASSERT_TRUE(got.value.has_value()) << "the empty text must not read as none";
        EXPECT_EQ(*got.value, v);
    }
    // Six values went in under one name, and the last replaced the others.
    EXPECT_EQ(rowsOnDisk().size(), 1u);
}

TEST_F(PropertiesStoreTest, AWriteResultListenerAlsoGetsReadCompletions) {
    std::vector<PropertiesData> writeListener;
    // The counterpart of what write() relies on: a listener for one kind of result is also told of
    // the other kind.
    holder().addEventListener(PropertiesEvent::WRITE_RESULT,
                              [&](const PropertiesEvent& e) { writeListener.push_back(*e.data); });
    read("notifications_data");
    ASSERT_EQ(writeListener.size(), 1u);
    EXPECT_EQ(writeListener[0], (PropertiesData{"notifications_data", std::nullopt}));
}

TEST_F(PropertiesStoreTest, BackToBackWritesBothReportTheLaterValueWhichStays) {
    write("terminal_data", "0#0#-1#-1");  // ready first, so both writes overlap on the worker
    // Drops the completion of the first write, so that waitFor(2) counts just the two saves below.
    received.clear();
    holder().setValue("terminal_data", "first");
    holder().setValue("terminal_data", "second");
    waitFor(2);
    // The first save's completion already carries the later value: what is reported is not the
    // value that this save was issued with.
    EXPECT_EQ(received[0], (PropertiesData{"terminal_data", "second"}));
    EXPECT_EQ(received[1], (PropertiesData{"terminal_data", "second"}));
    EXPECT_EQ(read("terminal_data").value, "second");
}

TEST_F(PropertiesStoreTest, RequestsWhileOpeningWaitForTheOneOpening) {
    // Neither call waits, so the read is issued while the store is still opening. It has to run
    // after the write to return 500.
    holder().setValue("terminal_data", "500");
    holder().getValue("terminal_data");
    waitFor(2);
    EXPECT_EQ(received[0], (PropertiesData{"terminal_data", "500"}));
    EXPECT_EQ(received[1], (PropertiesData{"terminal_data", "500"}));
    std::size_t opened = 0;
    // Counts whole lines equal to the message, as contains() could not tell one opening from two.
    for (const auto& l : log.lines()) opened += l == "Database is opened";
    EXPECT_EQ(opened, 1u);
}

TEST_F(PropertiesStoreTest, ValuesOutliveTheRunAndTheTableIsKept) {
    write("terminal_data", "12345#20085.5#1700000000#2");
    write("notifications_data", "1101");
    stopApp();
    startApp(dir.string());
    // The second run opens a file that already has the table, and must neither fail on it nor
    // empty it.
    EXPECT_EQ(read("terminal_data").value, "12345#20085.5#1700000000#2");
    EXPECT_EQ(read("notifications_data").value, "1101");
}

TEST_F(PropertiesStoreTest, ClosingTheStoreFinishesTheSavesAlreadyIssued) {
    write("terminal_data", "old");
    // The loop does not run between this save and stopApp, so the save depends on the store's
    // destructor. If it were lost, the read below would give "old".
    holder().setValue("terminal_data", "last");
    stopApp();  // before the completion could arrive
    startApp(dir.string());
    EXPECT_EQ(read("terminal_data").value, "last");
}

TEST_F(PropertiesStoreTest, SavesGoThroughTheWriteAheadLog) {
    write("terminal_data", "x");
    // Looked for while the store is open, because SQLite normally deletes the log when the last
    // connection closes.
    EXPECT_TRUE(fs::exists(dir / "properties.db-wal"));
}

TEST_F(PropertiesStoreTest, AGarbageFileIsMovedAsideAndAFreshOneWorks) {
    stopApp();
    const std::string garbage = "this is no database, just some text that happens to sit here\n";
    // The temporary streams close at the end of their statements, so both files are complete
    // before the store opens them.
    std::ofstream(dir / "properties.db") << garbage;
    std::ofstream(dir / "properties.db-wal") << "stale log";
    startApp(dir.string());

    EXPECT_EQ(read("terminal_data").value, std::nullopt);
    write("terminal_data", "500");
    EXPECT_EQ(read("terminal_data").value, "500");

    std::vector<fs::path> moved;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind("properties.db.broken-", 0) == 0) moved.push_back(e.path());
    ASSERT_EQ(moved.size(), 2u) << "the file and its log, both kept";
    EXPECT_EQ(moved[0].string().substr(0, moved[0].string().find(".broken-")),
              moved[1].string().substr(0, moved[1].string().find(".broken-")));
    for (const auto& p : moved) {
        // Folder entries come in no fixed order, so the log is told by its ending and passed over;
        // the other file must hold the garbage byte for byte. The size check keeps the subtraction
        // from wrapping on a short name.
        if (p.string().size() > 4 && p.string().substr(p.string().size() - 4) == "-wal") continue;
        std::ifstream in(p);
        std::stringstream text;
        text << in.rdbuf();
        EXPECT_EQ(text.str(), garbage);
    }
    EXPECT_TRUE(log.contains("moved to"));
}

// A FIFO or a folder at the database's name is no account: it is kept aside
// and a fresh database takes its place, without waiting on it.
TEST_F(PropertiesStoreTest, SomethingThatIsNoFileIsMovedAsideAndAFreshOneWorks) {
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        stopApp();
        // Clears what the FIFO pass left, including the entry moved aside, and log.clear() below
        // does the same for the message. Otherwise the folder pass could succeed on the first
        // one's traces.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (fifo)
            ASSERT_EQ(::mkfifo((dir / "properties.db").c_str(), 0600), 0);
        else
            fs::create_directory(dir / "properties.db");
        log.clear();
        startApp(dir.string());
        EXPECT_EQ(read("terminal_data").value, std::nullopt);
        write("terminal_data", "500");
        EXPECT_EQ(read("terminal_data").value, "500");
        EXPECT_TRUE(log.contains("was not a usable database (not a file); moved to"));
        EXPECT_TRUE(fs::is_regular_file(dir / "properties.db"));
    }
}

TEST_F(PropertiesStoreTest, ADamagedDatabaseBehindAValidHeaderIsMovedAsideToo) {
    write("terminal_data", "12345#20085.5#1700000000#2");
    stopApp();
    std::string bytes(8192, '\x5a');
    // SQLite's header text is 15 characters and a closing zero byte. The explicit 16 keeps that
    // zero, which a plain literal would lose. Everything after it is 0x5a, so the file passes for
    // a database by its first 16 bytes alone.
    bytes.replace(0, 16, std::string("SQLite format 3\0", 16));
    std::ofstream(dir / "properties.db", std::ios::binary | std::ios::trunc) << bytes;
    // Side files left from the real database would otherwise lie beside the damaged one. Removing
    // a file that is not there is no error.
    fs::remove(dir / "properties.db-wal");
    fs::remove(dir / "properties.db-shm");
    startApp(dir.string());

    EXPECT_EQ(read("terminal_data").value, std::nullopt);
    write("terminal_data", "500");
    EXPECT_EQ(read("terminal_data").value, "500");
    bool kept = false;
    // The size tells the damaged file from other entries: 8192 bytes were written, and the moved
    // copy must have as many.
    for (const auto& e : fs::directory_iterator(dir))
        kept |= e.path().filename().string().rfind("properties.db.broken-", 0) == 0 && fs::file_size(e.path()) == 8192;
    EXPECT_TRUE(kept);
}

// The most open umask shows that the modes do not come from it.
TEST_F(PropertiesStoreTest, TheDatabaseAndItsSideFilesAreTheOwnersAloneWhateverTheUmask) {
    stopApp();
    // The umask belongs to the whole process, so it is put back after the loop. With 0, a file
    // created with mode 0644 would stay 0644 and fail the check.
    const mode_t saved = umask(0);
    for (const bool afterGarbage : {false, true}) {
        SCOPED_TRACE(afterGarbage ? "a fresh file after a garbage one" : "a first run");
        for (const char* f : {"properties.db", "properties.db-wal", "properties.db-shm"}) fs::remove(dir / f);
        if (afterGarbage) std::ofstream(dir / "properties.db") << "no database";
        startApp(dir.string());
        write("terminal_data", "500");
        // Checked before stopApp, as the -wal and -shm files exist while a connection is open.
        for (const char* f : {"properties.db", "properties.db-wal", "properties.db-shm"})
            EXPECT_EQ(test::fileMode(dir / f), 0600u) << f;
        stopApp();
    }
    umask(saved);
    startApp(dir.string());
}

TEST_F(PropertiesStoreTest, AFolderThatCannotHoldTheFileStillCompletesEveryRequest) {
    stopApp();
    std::ofstream(dir / "plain-file") << "x";
    // No folder can be made below a plain file, whoever runs the test, so the open fails for root
    // too.
    startApp((dir / "plain-file" / "sub").string());

    const PropertiesData failedRead = read("terminal_data");
    EXPECT_EQ(failedRead.value, std::nullopt);
    EXPECT_TRUE(failedRead.error) << "a store that cannot open is not an empty one";
    write("terminal_data", "500");
    // A failed write still reports the value it was given, so a listener has to look at error to
    // know whether it was stored.
    EXPECT_EQ(received.back().value, "500");
    EXPECT_TRUE(received.back().error);
    EXPECT_FALSE(holder().isReady());
    EXPECT_TRUE(log.contains("could not be opened"));
    EXPECT_TRUE(read("notifications_data").error) << "a later request tries again and completes";
}

TEST_F(PropertiesStoreTest, ARowSetIsStoredWholeOrNotAtAll) {
    // Returns the error text of one setValues call, where the empty text means stored. A callback
    // that did not come gives "no completion", so it cannot pass for success.
    auto setRows = [this](std::vector<StoreRow> rows) {
        std::optional<std::string> outcome;
        holder().setValues(std::move(rows), [&outcome](const std::string& error) { outcome = error; });
        EXPECT_TRUE(loop.runUntil([&] { return outcome.has_value(); }, 10000));
        return outcome.value_or("no completion");
    };
    EXPECT_EQ(setRows({{"terminal_data", "500#20000#-1#-1"}, {"terminal_meters", "a"}}), "");

    // A statement that fails half-way through the set, as a full disk would.
    sqlite3* side = nullptr;
    // A trigger is part of the database's schema, so it stays in the file after this connection
    // closes and applies to the store's connection too.
    ASSERT_EQ(sqlite3_open((dir / "properties.db").c_str(), &side), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(side,
                           "CREATE TRIGGER refuse BEFORE INSERT ON properties WHEN NEW.name = 'terminal_meters' "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(side);
    // The row for terminal_data goes in before terminal_meters is refused, so a set without a
    // transaction would leave 600 on disk in place of 500.
    const std::string error = setRows({{"terminal_data", "600#20000#-1#-1"}, {"terminal_meters", "b"}});
    EXPECT_NE(error.find("database or disk is full"), std::string::npos) << error;
    EXPECT_EQ(rowsOnDisk(), (std::vector<std::pair<std::string, std::string>>{
                                {"terminal_data", "500#20000#-1#-1"}, {"terminal_meters", "a"}}))
        << "the first row of the failed set was rolled back";
    // The trigger ignores this name, so the save fails only if the refused set left its
    // transaction open.
    EXPECT_EQ(setRows({{"terminal_data", "700#20000#-1#-1"}}), "") << "the connection is free for the next save";
    EXPECT_EQ(read("terminal_data").value, "700#20000#-1#-1");
}

// Folders on which the store's open is refused: one without write permission,
// which does not bind root (CI runs as root), and one below a plain file,
// which binds everyone.
TEST_F(PropertiesStoreTest, AReadOnlyFolderCompletesWithoutACrash) {
    stopApp();
    fs::create_directory(dir / "ro");
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    std::ofstream(dir / "file") << "not a folder";
    struct Refused {
        const char* what;
        fs::path folder;
        // Whether the refusal also holds for root; a case where it does not is skipped when the
        // test runs as root.
        bool bindsRoot;
    };
    const Refused folders[] = {{"a folder without write permission", dir / "ro", false},
                               {"a folder below a plain file", dir / "file" / "data", true}};
    for (const Refused& f : folders) {
        if (!f.bindsRoot && geteuid() == 0) continue;
        SCOPED_TRACE(f.what);
        startApp(f.folder.string());
        const PropertiesData got = read("terminal_data");
        EXPECT_EQ(got.value, std::nullopt);
        EXPECT_TRUE(got.error.has_value()) << "a refused open is no missing value";
        write("terminal_data", "1");
        EXPECT_TRUE(received.back().error.has_value()) << "nor is a refused write a stored one";
        stopApp();
    }
    // Gives the owner full access again before the teardown deletes the tree.
    fs::permissions(dir / "ro", fs::perms::owner_all);
    startApp(dir.string());
}

}  // namespace
}  // namespace vs
