// The round history table of the SQLite store: stored with the properties in
// one transaction, written once however often a save is issued again, kept to
// its newest rows, and made afresh, empty, whenever it is missing or damaged,
// without ever touching the account's rows.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>

#include "platform/sqlite/HistoryFile.h"
#include "support/RealStoreTest.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Drives the SQLite store through saves that carry one property row together with history rows,
// then reads both back to see that they stay in step. The helpers up here build rows and batches;
// the fixture opens and closes one database file in a temporary folder and can change that file
// through a second connection, which is how the tests bring about damage and refusals. A typical
// path is save, interfere, reopen or save again, then compare the sequence numbers and the stored
// balance record. The last test turns to the separate file reader and compares the folder's state
// before and after each read.
HistoryRow row(std::int64_t seq, const std::string& game = "lumarel", std::int64_t before = 1000,
               std::int64_t after = 955) {
    HistoryRow r;
    r.seq = seq;
    // The kind follows from the game name: row(2) is a lumarel round, row(2, "") a bonus without a
    // game.
    r.kind = game.empty() ? "bonus" : "round";
    r.game = game;
    // Derived from seq, not from the clock, so two calls with the same arguments give equal rows;
    // the repeated save and the whole-row comparison rest on that.
    r.time = 1700000000 + seq;
    r.timeSource = "server";
    r.betPerLine = 1;
    r.lines = 9;
    r.denomination = 10;
    r.screen = R"({"symbols":[1,2,3],"marked":[],"win":0})";
    r.wins = "[]";
    r.gambles = "[]";
    r.freeGames = R"({"awarded":0,"played":0,"spins":[]})";
    r.detail = "{}";
    r.balanceBefore = before;
    r.balanceAfter = after;
    r.finished = true;
    return r;
}

std::string joined(const CapturingLog& log) {
    std::string s;
    for (const std::string& l : log.lines()) s += l + "\n";
    return s;
}

// Every batch writes the same property name, so the value read back tells which save was the last
// to be stored.
StoreBatch batch(std::vector<HistoryRow> history, const std::string& record = "1000#20000#-1#-1") {
    StoreBatch b;
    b.rows = {{"terminal_data", record}};
    b.history = std::move(history);
    return b;
}

class HistoryTableTest : public test::RealStoreTest {
public:
    std::string path() const { return folder.path() + "/properties.db"; }
    void open() { openStore(path()); }
    // Destroys the store and with it its connection. SQLite folds the -wal into the database when
    // the last connection closes, which the cases that edit the file afterwards count on.
    void close() { store.reset(); }
    // The limit holds per game and kind, not for the whole answer, so more than perGame rows can
    // come back.
    StoreCompletion recent(int perGame) { return await([&](auto done) { store->readHistory(perGame, done); }); }
    std::optional<std::string> value(const std::string& name) {
        return await([&](auto done) { store->read(name, done); }).value;
    }
    // Keeps the order of the rows, so a comparison with a list checks their order as well as their
    // presence.
    static std::vector<std::int64_t> seqs(const std::vector<HistoryRow>& rows) {
        std::vector<std::int64_t> s;
        for (const HistoryRow& r : rows) s.push_back(r.seq);
        return s;
    }
    // Works on a connection of its own, so an open store meets the change as if another process
    // had made it. A failed open ends only this helper: the failure is recorded and the calling
    // test goes on.
    void sql(const std::string& statement) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        EXPECT_EQ(sqlite3_exec(db, statement.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "");
        sqlite3_free(msg);
        sqlite3_close(db);
    }

    test::TempFolder folder{"vs-history-"};
};

TEST_F(HistoryTableTest, RowsGoWithTheirSaveAndASaveIssuedAgainWritesEachOnce) {
    open();
    ASSERT_TRUE(writeRows(batch({row(1), row(2, "")})).ok);
    // The same save again, as a retry after a lost answer, and a later state of row 2.
    ASSERT_TRUE(writeRows(batch({row(1), row(2, "")})).ok);
    // Same seq as the bonus already stored but other balances, so it has to replace that row and
    // not add a third.
    HistoryRow later = row(2, "", 955, 1955);
    ASSERT_TRUE(writeRows(batch({later}, "1955#20000#-1#-1")).ok);
    const StoreCompletion got = recent(10);
    ASSERT_TRUE(got.ok) << got.error;
    EXPECT_EQ(seqs(got.history), (std::vector<std::int64_t>{1, 2}));
    EXPECT_EQ(got.history[1], later);
    EXPECT_EQ(got.lastSeq, 2);
    EXPECT_EQ(value("terminal_data"), "1955#20000#-1#-1");
}

TEST_F(HistoryTableTest, AFailedPropertyRowTakesTheSavesHistoryRowsWithIt) {
    open();
    ASSERT_TRUE(writeRows(batch({row(1)})).ok);
    // Fires only for the property value 'refused'. Nothing is wrong with the history row of that
    // batch, so if row 2 is absent afterwards, it went because the property row failed.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON properties WHEN NEW.value = 'refused' "
        "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END");
    EXPECT_FALSE(writeRows(batch({row(2)}, "refused")).ok);
    EXPECT_EQ(seqs(recent(10).history), (std::vector<std::int64_t>{1})) << "no round without its balance";
    EXPECT_EQ(value("terminal_data"), "1000#20000#-1#-1");
}

TEST_F(HistoryTableTest, EachGameAndKindKeepsItsNewestRows) {
    open();
    std::vector<HistoryRow> rows;
    // Odd numbers go to lumarel (1, 3, 5, 7) and even ones to fervelo (2, 4, 6).
    for (int i = 1; i <= 7; ++i) rows.push_back(row(i, i % 2 ? "lumarel" : "fervelo"));
    rows.push_back(row(8, ""));
    StoreBatch b = batch(rows);
    b.historyKept = 3;
    ASSERT_TRUE(writeRows(b).ok);
    // With three kept, lumarel loses row 1 and keeps 3, 5, 7; fervelo has just its three, and the
    // bonus counts as a group of its own.
    EXPECT_EQ(seqs(recent(10).history), (std::vector<std::int64_t>{2, 3, 4, 5, 6, 7, 8}));
    // What the start-up reads: the newest of each game and kind.
    const StoreCompletion two = recent(2);
    // Two of each group: 5 and 7, 4 and 6, and the single bonus 8, merged in order of seq.
    EXPECT_EQ(seqs(two.history), (std::vector<std::int64_t>{4, 5, 6, 7, 8}));
    EXPECT_EQ(two.lastSeq, 8);
}

// Whatever is wrong with the history table, the store opens, the account's
// rows stay as they were, the table is made afresh empty with a log line, and
// the next save stores its rows.
TEST_F(HistoryTableTest, AMissingOrDamagedTableIsMadeAfreshWithoutTouchingTheAccount) {
    // One way to spoil the table: apply runs while the store is closed, and logged is the text
    // that the next opening must write.
    struct Damage {
        const char* what;
        std::function<void(HistoryTableTest&)> apply;
        const char* logged;
    };
    const Damage damages[] = {
        {"missing, as in an account from before it",
         [](HistoryTableTest& t) { t.sql("DROP TABLE round_history; DROP TABLE round_history_version"); },
         "was missing"},
        {"dropped", [](HistoryTableTest& t) { t.sql("DROP TABLE round_history"); }, "the table is gone"},
        {"columns of another layout",
         [](HistoryTableTest& t) {
             t.sql("DROP TABLE round_history; CREATE TABLE round_history (seq INTEGER PRIMARY KEY, game TEXT)");
         },
         "its columns are seq INTEGER, game TEXT"},
        {"another version", [](HistoryTableTest& t) { t.sql("UPDATE round_history_version SET version = 7"); },
         "its version is 7"},
        {"its version gone", [](HistoryTableTest& t) { t.sql("DROP TABLE round_history_version"); },
         "its version does not read"},
        {"numbers that cannot grow (the next would wrap to -2^63 and replace earlier rows)",
         [](HistoryTableTest& t) { t.sql("UPDATE round_history SET seq = 9223372036854775807 WHERE seq = 40"); },
         "its numbers reach 9223372036854775807, beyond which they cannot grow"},
        {"numbers far below zero",
         [](HistoryTableTest& t) { t.sql("UPDATE round_history SET seq = -9223372036854775807 WHERE seq = 1"); },
         "its numbers reach -9223372036854775807"},
        {"pages that do not read",
         [](HistoryTableTest& t) {
             // Overwrites the table's root page in the file (the store is closed,
             // its log folded in), so that reading it fails.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(t.path().c_str(), &db), SQLITE_OK);
             sqlite3_stmt* st = nullptr;
             sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_schema WHERE name = 'round_history'", -1, &st, nullptr);
             ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
             // SQLite numbers pages from 1, so page n begins at (n - 1) * 4096: root page 3 would
             // start at byte 8192. The sum holds for a page size of 4096 only.
             const int root = sqlite3_column_int(st, 0);
             sqlite3_finalize(st);
             sqlite3_close(db);
             std::fstream f(t.path(), std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(static_cast<std::streamoff>(root - 1) * 4096);
             // Exactly one page long, so the pages next to it, among them those of the account's
             // rows, keep their bytes.
             const std::string junk(4096, '\xff');
             f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
         },
         "its pages do not read"},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        open();
        std::vector<HistoryRow> many;
        // Numbers 1 to 40; the cases that alter seq pick the first and the last of these by
        // number.
        for (int i = 1; i <= 40; ++i) many.push_back(row(i));
        ASSERT_TRUE(writeRows(batch(many, "5000#20000#-1#-1")).ok);
        close();
        d.apply(*this);
        // Drops the lines of the first opening, so the expected text can come only from the
        // opening after the damage.
        log.clear();
        open();
        EXPECT_TRUE(log.contains(d.logged)) << joined(log);
        EXPECT_EQ(value("terminal_data"), "5000#20000#-1#-1");
        EXPECT_FALSE(log.contains("moved to")) << "the file stays where it is";
        const StoreCompletion empty = recent(10);
        ASSERT_TRUE(empty.ok) << empty.error;
        EXPECT_TRUE(empty.history.empty());
        ASSERT_TRUE(writeRows(batch({row(41)}, "4955#20000#-1#-1")).ok);
        EXPECT_EQ(seqs(recent(10).history), (std::vector<std::int64_t>{41}));
        close();
        // Each case needs a fresh database. The store is closed first, so no -wal is left to be
        // paired with the next file.
        fs::remove(path());
    }
}

TEST_F(HistoryTableTest, ATableDroppedWhileTheGameRunsIsMadeAfreshByTheNextSave) {
    open();
    ASSERT_TRUE(writeRows(batch({row(1)})).ok);
    // The store still has the file open here, so it is the next save, not an opening, that finds
    // the table gone.
    sql("DROP TABLE round_history");
    log.clear();
    const StoreCompletion saved = writeRows(batch({row(2)}, "955#20000#-1#-1"));
    EXPECT_TRUE(saved.ok) << "the history never keeps the balance from being stored: " << saved.error;
    EXPECT_TRUE(log.contains("made afresh")) << joined(log);
    EXPECT_EQ(value("terminal_data"), "955#20000#-1#-1");
    // Row 1 went with the dropped table; the save that made the table afresh stored its own row
    // too.
    EXPECT_EQ(seqs(recent(10).history), (std::vector<std::int64_t>{2}));
}

TEST_F(HistoryTableTest, AFreshAccountGetsItsTableWithoutALogLine) {
    open();
    EXPECT_FALSE(log.contains("round history")) << joined(log);
    EXPECT_TRUE(recent(10).ok);
}

// Every file of a folder: a digest of its bytes and its modification time to
// the nanosecond.
std::map<std::string, std::pair<std::size_t, std::int64_t>> folderState(const std::string& dir) {
    // Keyed by file name, so a file made or removed changes the map just as altered bytes or a new
    // time stamp do.
    std::map<std::string, std::pair<std::size_t, std::int64_t>> files;
    for (const auto& e : fs::directory_iterator(dir)) {
        // Skips folders, so the copies kept in subfolders play no part when the main folder is
        // compared.
        if (!e.is_regular_file()) continue;
        struct stat st {};
        ::stat(e.path().c_str(), &st);
        files[e.path().filename().string()] = {std::hash<std::string>{}(test::fileBytes(e.path().string())),
                                                st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    return files;
}

// The tool's reader writes nothing in the player's folder, whatever state
// the game left it in: not a byte, not a time stamp, no file made or removed.
TEST_F(HistoryTableTest, TheToolsReaderTouchesNoFileOfTheFolderWhateverTheGameLeft) {
    open();
    ASSERT_TRUE(writeRows(batch({row(1), row(2)})).ok);
    ASSERT_TRUE(value("terminal_data"));  // after the save's trim step: the store is idle
    // Without these side files the copies below would not look like what a killed game leaves.
    ASSERT_TRUE(fs::exists(path() + "-wal") && fs::exists(path() + "-shm"));
    // A killed game leaves its log and its -shm behind: the files as they are now.
    const std::string killed = folder.path() + "/killed";
    const std::string shmGone = folder.path() + "/shm-gone";
    for (const std::string& dir : {killed, shmGone}) {
        fs::create_directory(dir);
        for (const char* side : {"", "-wal", "-shm"}) fs::copy_file(path() + side, dir + "/properties.db" + side);
    }
    // An ordinary opening of a database in WAL mode would create this file again, which the
    // comparison of the folder would show.
    fs::remove(shmGone + "/properties.db-shm");

    auto readsUntouched = [](const std::string& dir, const std::vector<std::int64_t>& rows, const char* what) {
        SCOPED_TRACE(what);
        const auto before = folderState(dir);
        const HistoryFileRead read = readHistoryFile(dir + "/properties.db");
        EXPECT_EQ(read.error, "");
        EXPECT_EQ(seqs(read.rows), rows);
        EXPECT_TRUE(folderState(dir) == before);
    };
    readsUntouched(killed, {1, 2}, "a killed game's files");
    readsUntouched(shmGone, {1, 2}, "a killed game's files without their -shm");
    readsUntouched(folder.path(), {1, 2}, "a running game's files");
    close();
    // The rows must now come from the database file alone, as closing has removed the log.
    ASSERT_FALSE(fs::exists(path() + "-wal"));
    readsUntouched(folder.path(), {1, 2}, "a closed database");

    // The unnamed stream is destroyed at the end of this statement, so the text is in the file
    // before the reader opens it.
    std::ofstream(folder.path() + "/junk.db") << "not a database";
    EXPECT_NE(readHistoryFile(folder.path() + "/junk.db").error, "");
}

}  // namespace
}  // namespace vs
