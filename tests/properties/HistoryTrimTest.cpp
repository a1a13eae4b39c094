// A history far over its keep limit on a nearly full disk: every save still
// needs room only for its own rows, and the rows over the limit go in small
// steps after the saves. The disk is a file system of SQLite's own making
// (a VFS over the real one whose free space is counted), so the fault shows
// the same way on every machine.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "support/RealStoreTest.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

// The real VFS, with writes that grow a file taken from a shared amount of
// free space, and truncations and deletions giving it back.
class SmallDisk {
public:
    // One shared instance, because the lambdas in the method table become plain C function
    // pointers and can't capture an object; the write and truncate hooks reach the counters
    // through here.
    static SmallDisk& get() {
        static SmallDisk disk;
        return disk;
    }
    // Sets what is left from now on. Bytes that files already hold are not charged again.
    void setFree(sqlite3_int64 bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        free_ = bytes;
    }
    // Made the default VFS while the test lives, so the store uses it.
    void install() { sqlite3_vfs_register(&vfs_, 1); }
    void uninstall() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }

private:
    // SQLite hands back a pointer to base, which is cast to File, so base has to stay the first
    // member. The real VFS's own file object lies directly behind this struct in the same block.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        std::string name;
    };

    SmallDisk() : real_(sqlite3_vfs_find("unix")) {
        // Starts as a copy, so whatever is not replaced below, such as path handling and time,
        // stays that of the real VFS.
        vfs_ = *real_;
        vfs_.zName = "small-disk";
        // SQLite allocates this many bytes per file: room for File and, after it, for the real
        // file object.
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &SmallDisk::open;
        vfs_.xDelete = &SmallDisk::remove;
        // Version 3 tells SQLite that the shared-memory and fetch entries are filled in; WAL mode
        // needs the former.
        methods_.iVersion = 3;
        methods_.xClose = [](sqlite3_file* f) {
            File* file = reinterpret_cast<File*>(f);
            const int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
            // SQLite releases the block as raw memory and runs no destructor, so the string built
            // in open has to be destroyed by hand.
            file->name.~basic_string();
            return rc;
        };
        methods_.xRead = [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
            return real(f)->pMethods->xRead(real(f), buf, n, at);
        };
        methods_.xWrite = [](sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
            // Refused before the real file is touched, so a write that doesn't fit leaves no
            // partial bytes.
            if (!get().take(reinterpret_cast<File*>(f)->name, at + n)) return SQLITE_FULL;
            return real(f)->pMethods->xWrite(real(f), buf, n, at);
        };
        methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            get().shrink(reinterpret_cast<File*>(f)->name, size);
            return real(f)->pMethods->xTruncate(real(f), size);
        };
        methods_.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return real(f)->pMethods->xFileSize(real(f), size);
        };
        methods_.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        methods_.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        methods_.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
            return real(f)->pMethods->xDeviceCharacteristics(real(f));
        };
        // Shared memory goes straight to the real file, so the -shm takes nothing from the counted
        // space.
        methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
        };
        methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        methods_.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        methods_.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
        methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
            return real(f)->pMethods->xFetch(real(f), at, n, out);
        };
        methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 at, void* p) {
            return real(f)->pMethods->xUnfetch(real(f), at, p);
        };
    }

    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        SmallDisk& disk = *static_cast<SmallDisk*>(vfs->pAppData);
        File* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        // The block is raw memory, so the string is constructed in place. SQLite passes a null
        // name for temporary files, which therefore share the empty key.
        new (&file->name) std::string(name ? name : "");
        const int rc = disk.real_->xOpen(disk.real_, name, file->real, flags, outFlags);
        // With a null method table SQLite won't call xClose, which is why the failure branch
        // destroys the name itself.
        file->base.pMethods = rc == SQLITE_OK ? &disk.methods_ : nullptr;
        if (rc != SQLITE_OK) {
            file->name.~basic_string();
            return rc;
        }
        sqlite3_int64 size = 0;
        file->real->pMethods->xFileSize(file->real, &size);
        std::lock_guard<std::mutex> lock(disk.mutex_);
        // Keeps a size already on record, so a second connection to the same file doesn't reset
        // it. Bytes present at the first opening cost nothing.
        disk.sizes_.try_emplace(file->name, size);
        return rc;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDir) {
        SmallDisk& disk = *static_cast<SmallDisk*>(vfs->pAppData);
        disk.shrink(name, 0);
        return disk.real_->xDelete(disk.real_, name, syncDir);
    }

    // Charges only growth: with 8192 bytes on record, a write ending at 12288 takes 4096, and one
    // ending at 8000 takes none. Growth that uses the free space up exactly still succeeds.
    bool take(const std::string& name, sqlite3_int64 end) {
        std::lock_guard<std::mutex> lock(mutex_);
        sqlite3_int64& size = sizes_[name];
        if (end <= size) return true;
        if (end - size > free_) return false;
        free_ -= end - size;
        size = end;
        return true;
    }
    // Gives back the bytes cut off; a target beyond the recorded size changes nothing. Deletion
    // uses it with 0.
    void shrink(const std::string& name, sqlite3_int64 to) {
        std::lock_guard<std::mutex> lock(mutex_);
        sqlite3_int64& size = sizes_[name];
        if (to < size) free_ += size - to;
        size = std::min(size, to);
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
    // Guards sizes_ and free_, which change together.
    std::mutex mutex_;
    std::map<std::string, sqlite3_int64> sizes_;
    sqlite3_int64 free_ = sqlite3_int64{1} << 40;
};

class HistoryTrimTest : public test::RealStoreTest {
public:
    void SetUp() override {
        RealStoreTest::SetUp();
        // The disk outlives a single test, so the amount is put back to 2^40 bytes in case an
        // earlier test lowered it.
        SmallDisk::get().setFree(sqlite3_int64{1} << 40);
        SmallDisk::get().install();
    }
    void TearDown() override {
        // Goes first, while the VFS is still registered, since a connection keeps using the VFS it
        // was opened with.
        RealStoreTest::TearDown();
        SmallDisk::get().uninstall();
    }
    std::string path() const { return folder.path() + "/properties.db"; }
    // Gives -1 when the query yields no row, which can't be mistaken for a count. The connection
    // is read-only, so polling with it leaves the rows alone.
    std::int64_t count(const std::string& sql) {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
        const std::int64_t n = sqlite3_step(st) == SQLITE_ROW ? sqlite3_column_int64(st, 0) : -1;
        sqlite3_finalize(st);
        sqlite3_close(db);
        return n;
    }
    static StoreBatch save(std::int64_t seq, std::int64_t balance) {
        HistoryRow r;
        r.seq = seq;
        r.kind = "round";
        r.game = "lumarel";
        r.timeSource = "server";
        r.screen = R"({"symbols":[1,2,3],"marked":[],"win":0})";
        r.wins = r.gambles = "[]";
        r.freeGames = R"({"awarded":0,"played":0,"spins":[]})";
        r.detail = "{}";
        // Each save stands for a round that cost 45, in step with the 45 * i taken off in the
        // test's loop.
        r.balanceBefore = balance + 45;
        r.balanceAfter = balance;
        r.finished = true;
        StoreBatch b;
        b.rows = {{"terminal_data", std::to_string(balance) + "#20000#-1#-1"}};
        b.history = {r};
        return b;
    }

    test::TempFolder folder{"vs-trim-"};
};

TEST_F(HistoryTrimTest, AHistoryFarOverItsLimitNeverBlocksASaveOnANearlyFullDisk) {
    // 100 000 rows left over of one game, as an older build or a copied
    // folder may leave: deleting them at once needs about 20 MB of log.
    openStore(path());
    // Creates the tables and the row with seq 1 that the bulk insert below copies.
    ASSERT_TRUE(writeRows(save(1, 100000)).ok);
    store.reset();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
        char* msg = nullptr;
        // The recursion yields 2 to 100000, that is 99999 copies of row 1 under new numbers, which
        // with row 1 itself makes 100000.
        ASSERT_EQ(sqlite3_exec(db,
                               "WITH RECURSIVE n(x) AS (SELECT 2 UNION ALL SELECT x + 1 FROM n WHERE x < 100000) "
                               "INSERT INTO round_history SELECT x, kind, game, time, time_source, bet_per_line, "
                               "lines, denomination, screen, wins, gambles, free_games, detail, win, "
                               "balance_before, balance_after, finished FROM round_history, n WHERE seq = 1",
                               nullptr, nullptr, &msg),
                  SQLITE_OK)
            << (msg ? msg : "");
        sqlite3_close(db);
    }
    ASSERT_EQ(count("SELECT COUNT(*) FROM round_history"), 100000);

    openStore(path());
    // 4 MiB, set only after the store has opened, and far less than deleting the surplus in one
    // transaction would need.
    SmallDisk::get().setFree(4 << 20);
    for (int i = 1; i <= 3; ++i) {
        const StoreCompletion c = writeRows(save(100000 + i, 100000 - 45 * i));
        ASSERT_TRUE(c.ok) << "save " << i << ": " << c.error;
    }
    // The third save's balance: 100000 - 45 * 3 = 99865.
    EXPECT_EQ(await([&](auto done) { store->read("terminal_data", done); }).value, "99865#20000#-1#-1");
    // The steps after the saves bring the game down to its newest 100 rows.
    ASSERT_TRUE(loop.runUntil([&] { return count("SELECT COUNT(*) FROM round_history") == 100; }, 60000))
        << count("SELECT COUNT(*) FROM round_history") << " rows left";
    // The newest of the 100003 numbers are kept, so the 100 rows left run from 99904 to 100003.
    EXPECT_EQ(count("SELECT MIN(seq) FROM round_history"), 100003 - 99);
    EXPECT_FALSE(log.contains("could not be trimmed"));
}

}  // namespace
}  // namespace vs
