#include "platform/sqlite/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <filesystem>
#include <set>
#include <system_error>

#include "platform/core/Services.h"
#include "platform/os/FileAside.h"
#include "platform/sqlite/HistoryTable.h"

namespace vs {

namespace fs = std::filesystem;

namespace {

StoreCompletion failure(std::string error) {
    StoreCompletion c;
    c.ok = false;
    c.error = std::move(error);
    return c;
}

std::string errorText(sqlite3* db, int rc) {
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return text + " (" + std::to_string(rc) + ")";
}

// Only an answer that says the file itself is not a usable database moves it
// aside; an I/O error, a lock or a missing permission may pass, and moving a
// good database away would start the account afresh.
bool isDamaged(int rc) {
    switch (rc & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return true;
        default:
            return false;
    }
}

// Runs a statement that yields at most one text row; rc is SQLITE_OK or the error.
int singleText(sqlite3* db, const char* sql, std::string* out) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            if (out) {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                *out = p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, 0))) : std::string();
            }
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    return rc;
}

bool exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// Renames the database and its side files to a free name with a time stamp;
// nothing is deleted and no existing file is replaced.
std::string moveAside(const std::string& path, std::string& movedTo) {
    const std::string base = path + ".broken-" + fileTimeStamp();
    std::string target = base;
    for (int n = 1; exists(target) || exists(target + "-wal") || exists(target + "-shm"); ++n)
        target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return "could not move " + path + " aside: " + ec.message();
    movedTo = target;
    // A stale log beside a fresh file would be replayed into it.
    for (const char* side : {"-wal", "-shm", "-journal"}) {
        if (!exists(path + side)) continue;
        fs::rename(path + side, target + side, ec);
        if (ec) return "could not move " + path + side + " aside: " + ec.message();
    }
    return {};
}

// A file that plainly is no database; an empty file is a valid empty one.
bool lacksDatabaseHeader(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    char header[16] = {};
    in.read(header, sizeof header);
    return in.gcount() < 16 || std::memcmp(header, "SQLite format 3", 16) != 0;
}

// The account is the player's alone: a new database file is made 0600 whatever
// the umask, and SQLite gives its -wal and -shm files the main file's mode.
// An existing file keeps the mode it has.
std::string createPrivately(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        if (errno == EEXIST) return {};
        return "cannot create " + path + ": " + std::strerror(errno);
    }
    const bool ok = ::fchmod(fd, 0600) == 0;
    const int err = errno;
    ::close(fd);
    if (!ok) return "cannot make " + path + " private: " + std::strerror(err);
    return {};
}

}  // namespace

SqliteStore::SqliteStore(EventLoop& loop, LogSink* log) : loop_(loop), log_(log) {
    worker_ = std::thread([this] { workerMain(); });
}

SqliteStore::SqliteStore(EventLoop& loop, StoreSync& sync, LogSink* log)
    : loop_(loop), sync_(&sync), log_(log) {}

SqliteStore::~SqliteStore() {
    *alive_ = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    cv_.notify_one();
    if (worker_.joinable()) worker_.join();
    // On the loop, what was still queued is dropped with the store.
    if (sync_) closeDb();
}

void SqliteStore::enqueue(Task task, bool changes) {
    if (sync_) {
        queue_.push_back(Queued{std::move(task), changes});
        runNextOnLoop();
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        queue_.push_back(Queued{std::move(task), changes});
    }
    cv_.notify_one();
}

void SqliteStore::workerMain() {
    for (;;) {
        Task task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            cv_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (queue_.empty()) break;  // stopping, and every issued statement has run
            task = std::move(queue_.front().run);
            queue_.pop_front();
        }
        task();
    }
    closeDb();
}

// Tasks start from a posted function, never inside the call that issued
// them, so a completion always comes after its request returned, as from
// the worker.
void SqliteStore::runNextOnLoop() {
    if (running_ || queue_.empty()) return;
    running_ = true;
    loop_.post([this, alive = alive_] {
        if (!*alive) return;
        Queued next = std::move(queue_.front());
        queue_.pop_front();
        runningChanges_ = next.changes;
        next.run();
    });
}

// A change is stored once the files are kept; a flush that fails makes the
// statement fail, and the same save issued again flushes again. Only then
// does the next statement run, so flushes never overlap and the kept files
// always hold whole transactions.
void SqliteStore::finishOnLoop(Done done, StoreCompletion c) {
    auto finish = [this, alive = alive_, done = std::move(done)](StoreCompletion result) {
        if (!*alive) return;
        running_ = false;
        if (done) done(result);
        runNextOnLoop();
    };
    if (!c.ok || !runningChanges_) {
        loop_.post([finish = std::move(finish), c = std::move(c)]() mutable { finish(std::move(c)); });
        return;
    }
    sync_->flush([this, finish = std::move(finish), c = std::move(c), alive = alive_](const std::string& error) mutable {
        if (!*alive) return;
        StoreCompletion result = error.empty() ? std::move(c) : failure("the save was not kept: " + error);
        loop_.post([finish = std::move(finish), result = std::move(result)]() mutable { finish(std::move(result)); });
    });
}

void SqliteStore::complete(Done done, StoreCompletion c) {
    if (sync_) return finishOnLoop(std::move(done), std::move(c));
    loop_.post([done = std::move(done), c = std::move(c)] {
        if (done) done(c);
    });
}

void SqliteStore::note(LogLevel level, std::string text) {
    LogSink* log = log_;
    loop_.post([log, level, text = std::move(text)] { (log ? *log : devLog()).write(level, "SqliteStore", text); });
}

// ---- requests (app thread) ----

void SqliteStore::open(const std::string& path, Done done) {
    enqueue([this, path, done = std::move(done)]() mutable {
        if (!sync_) return complete(std::move(done), doOpen(path));
        // The kept files replace the copy in memory only while no connection is open on them.
        closeDb();
        sync_->load([this, path, done = std::move(done), alive = alive_](const std::string& error) mutable {
            if (!*alive) return;
            if (!error.empty()) return complete(std::move(done), failure("the stored files cannot be read: " + error));
            complete(std::move(done), doOpen(path));
        });
    });
}

void SqliteStore::createTable(Done done) {
    enqueue([this, done = std::move(done)]() mutable {
        if (!db_) return complete(std::move(done), failure("database is not open"));
        const bool hadProperties = singleText(db_, "SELECT 1 FROM properties LIMIT 1", nullptr) == SQLITE_OK;
        char* msg = nullptr;
        const int rc = sqlite3_exec(
            db_, "CREATE TABLE IF NOT EXISTS properties (name TEXT PRIMARY KEY, value TEXT)", nullptr, nullptr, &msg);
        std::string error = msg ? msg : "";
        sqlite3_free(msg);
        if (rc != SQLITE_OK) return complete(std::move(done), failure(error + " (" + std::to_string(rc) + ")"));
        prepareHistory(hadProperties);
        complete(std::move(done), {});
    });
}

// The history never keeps the account from opening: whatever is wrong with
// its table ends in an empty one and a log line.
void SqliteStore::prepareHistory(bool existingAccount) {
    const historytable::Check c = historytable::check(db_);
    if (c.state == historytable::State::usable) return;
    const std::string error = historytable::rebuild(db_);
    if (c.state == historytable::State::missing) {
        if (existingAccount) note(LogLevel::Warning, "the round history table was missing; it is made afresh, empty");
    } else {
        note(LogLevel::Warning, "the round history table was damaged (" + c.why + "); it is made afresh, empty");
    }
    if (!error.empty()) note(LogLevel::Error, "the round history table could not be made: " + error);
}

void SqliteStore::read(const std::string& name, Done done) {
    enqueue([this, name, done = std::move(done)]() mutable {
        if (!db_) return complete(std::move(done), failure("database is not open"));
        if (std::string e = prepareStatements(); !e.empty()) return complete(std::move(done), failure(e));
        sqlite3_stmt* st = readStmt_;
        sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        StoreCompletion c;
        if (rc == SQLITE_ROW) {
            const auto* n = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            c.name = n ? std::string(n, static_cast<std::size_t>(sqlite3_column_bytes(st, 0))) : std::string();
            if (sqlite3_column_type(st, 1) != SQLITE_NULL) {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                c.value = v ? std::string(v, static_cast<std::size_t>(sqlite3_column_bytes(st, 1))) : std::string();
            }
        } else if (rc != SQLITE_DONE) {
            c = failure(errorText(db_, rc));
        }
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        complete(std::move(done), std::move(c));
    }, false);
}

void SqliteStore::write(const std::string& name, const std::string& value, Done done) {
    enqueue([this, name, value, done = std::move(done)]() mutable {
        if (!db_) return complete(std::move(done), failure("database is not open"));
        if (std::string e = prepareStatements(); !e.empty()) return complete(std::move(done), failure(e));
        const int rc = stepWrite(name, value);
        complete(std::move(done), rc == SQLITE_DONE ? StoreCompletion{} : failure(errorText(db_, rc)));
    });
}

void SqliteStore::writeRows(StoreBatch batch, Done done) {
    enqueue([this, batch = std::move(batch), done = std::move(done)]() mutable {
        if (!db_) return complete(std::move(done), failure("database is not open"));
        reopenIfReadOnly();
        if (std::string e = prepareStatements(); !e.empty()) return complete(std::move(done), failure(e));
        // IMMEDIATE takes the write lock up front, so a busy database fails
        // here (after the busy time-out) instead of half-way through the rows.
        int rc = singleText(db_, "BEGIN IMMEDIATE", nullptr);
        if (rc != SQLITE_OK) return complete(std::move(done), failure(errorText(db_, rc)));
        for (const StoreRow& row : batch.rows) {
            rc = stepWrite(row.name, row.value);
            if (rc != SQLITE_DONE) break;
        }
        if (rc == SQLITE_DONE || batch.rows.empty()) rc = writeHistory(batch);
        if (rc == SQLITE_OK) rc = singleText(db_, "COMMIT", nullptr);
        if (rc != SQLITE_OK) {
            const std::string error = errorText(db_, rc);
            // A failed COMMIT may leave the transaction open; rolling back keeps
            // the stored rows as they were and frees the connection for the next save.
            if (!sqlite3_get_autocommit(db_)) singleText(db_, "ROLLBACK", nullptr);
            return complete(std::move(done), failure(error));
        }
        complete(std::move(done), {});
        // Outside the save: a history far over its limit never makes a save
        // need more room than its own rows.
        std::set<historytable::Group> groups;
        for (const HistoryRow& r : batch.history) groups.emplace(r.kind, r.game);
        if (!groups.empty()) trimHistory(std::move(groups), std::max(1, batch.historyKept));
    });
}

// One bounded step for each group, in a transaction of its own, and the
// next step queued behind whatever was issued meanwhile, so saves never wait
// on more than one step. A step that fails (a full disk) is logged once and
// left for the next save to try again; the rows over the limit only wait.
void SqliteStore::trimHistory(std::set<historytable::Group> groups, int kept) {
    constexpr int kStepRows = 500;
    std::set<historytable::Group> more;
    bool trimmed = false;
    for (const historytable::Group& g : groups) {
        if (!historytable::overLimit(db_, g, kept)) continue;
        int deleted = 0;
        std::string error;
        int rc = singleText(db_, "BEGIN IMMEDIATE", nullptr);
        if (rc == SQLITE_OK) rc = historytable::trimStep(db_, g, kept, kStepRows, deleted, error);
        if (rc == SQLITE_OK) rc = singleText(db_, "COMMIT", nullptr);
        if (rc != SQLITE_OK) {
            if (error.empty()) error = errorText(db_, rc);
            if (!sqlite3_get_autocommit(db_)) singleText(db_, "ROLLBACK", nullptr);
            if (!trimFailing_)
                note(LogLevel::Warning, "the round history could not be trimmed to its newest rows (" + error +
                                            "); the next save tries again");
            trimFailing_ = true;
            return;
        }
        trimFailing_ = false;
        trimmed = true;
        if (deleted >= kStepRows) more.insert(g);
    }
    if (!trimmed) return;
    // What the step wrote goes into the file, so the log starts over small.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (more.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopping_) return;  // the next run goes on from here
    }
    enqueue([this, more = std::move(more), kept]() mutable {
        if (db_) trimHistory(std::move(more), kept);
    });
}

// Inside the batch's transaction. A history table that fails the rows is made
// afresh and takes them; one that fails again loses them, with a log line,
// and the properties are stored all the same. Only a fault of the storage
// itself fails the whole batch, which the caller then issues again.
int SqliteStore::writeHistory(const StoreBatch& batch) {
    if (batch.history.empty()) return SQLITE_OK;
    int rc = singleText(db_, "SAVEPOINT history", nullptr);
    if (rc != SQLITE_OK) return rc;
    std::string error;
    rc = historytable::write(db_, batch.history, error);
    if (rc != SQLITE_OK && !historytable::isStorageFault(rc)) {
        singleText(db_, "ROLLBACK TO history", nullptr);
        const std::string rebuilt = historytable::rebuild(db_, true);
        std::string again;
        const int retry = rebuilt.empty() ? historytable::write(db_, batch.history, again) : rc;
        if (retry == SQLITE_OK) {
            note(LogLevel::Warning, "the round history table failed a save (" + error + "); it is made afresh, empty");
        } else {
            singleText(db_, "ROLLBACK TO history", nullptr);
            note(LogLevel::Error, "the round history table failed a save (" + error + ") and could not be made afresh (" +
                 (rebuilt.empty() ? again : rebuilt) + "); the save's history rows are lost");
        }
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_OK) return rc;
    return singleText(db_, "RELEASE history", nullptr);
}

void SqliteStore::readHistory(int perGame, Done done) {
    enqueue([this, perGame, done = std::move(done)]() mutable {
        if (!db_) return complete(std::move(done), failure("database is not open"));
        StoreCompletion c;
        std::string error;
        if (historytable::readRecent(db_, perGame, c.history, c.lastSeq, error) != SQLITE_OK)
            return complete(std::move(done), failure(error));
        complete(std::move(done), std::move(c));
    }, false);
}

// A file that was read-only when it was opened gives a connection that stays
// read-only; once the file can be written again (its flag cleared, its
// folder remounted) a save is stored as soon as it is tried again, without a
// restart: every save on such a connection opens the file anew first.
void SqliteStore::reopenIfReadOnly() {
    if (sqlite3_db_readonly(db_, "main") != 1 || path_.empty()) return;
    if (::access(path_.c_str(), W_OK) != 0) return;
    sqlite3* old = db_;
    sqlite3_finalize(readStmt_);
    sqlite3_finalize(writeStmt_);
    readStmt_ = writeStmt_ = nullptr;
    db_ = nullptr;
    bool fileIsBad = false;
    reopening_ = true;
    const std::string error = tryOpen(path_, fileIsBad);
    reopening_ = false;
    if (!error.empty() || sqlite3_db_readonly(db_, "main") == 1) {
        // Still read-only, or not open at all: the old connection stays.
        if (db_) sqlite3_close_v2(db_);
        db_ = old;
        open_ = true;
        return;
    }
    sqlite3_close_v2(old);
    note(LogLevel::Info, path_ + " can be written again");
}

int SqliteStore::stepWrite(const std::string& name, const std::string& value) {
    sqlite3_stmt* st = writeStmt_;
    sqlite3_bind_text(st, 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc;
}

// ---- worker side ----

StoreCompletion SqliteStore::doOpen(const std::string& path) {
    closeDb();
    path_ = path;
    std::string error;
    bool fileIsBad = false;
    // Checked before SQLite sees the file: opening it would drop its side
    // files. Something that is no file at all (a FIFO, a folder) is never an
    // account, and is kept aside as a damaged one; a link that leads nowhere
    // (a drive not mounted) is not taken for one.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "not a file";
        fileIsBad = true;
    } else if (lacksDatabaseHeader(path)) {
        error = "not a database file";
        fileIsBad = true;
    } else {
        error = tryOpen(path, fileIsBad);
        if (error.empty()) return {};
    }
    if (!fileIsBad || !exists(path)) return failure(error);

    std::string movedTo;
    if (std::string e = moveAside(path, movedTo); !e.empty()) return failure(error + "; " + e);
    note(LogLevel::Warning, path + " was not a usable database (" + error + "); moved to " + movedTo);
    bool freshIsBad = false;
    if (std::string e = tryOpen(path, freshIsBad); !e.empty()) return failure("a fresh database failed too: " + e);
    return {};
}

std::string SqliteStore::tryOpen(const std::string& path, bool& fileIsBad) {
    fileIsBad = false;
    if (std::string e = createPrivately(path); !e.empty()) return e;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code, std::string text) {
        fileIsBad = isDamaged(code);
        sqlite3_close_v2(db);
        return text;
    };
    if (rc != SQLITE_OK) return fail(rc, errorText(db, rc));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // Opening is lazy: the first read of the header tells a database from anything else.
    if ((rc = singleText(db, "PRAGMA schema_version", nullptr)) != SQLITE_OK) return fail(rc, errorText(db, rc));
    std::string check;
    rc = singleText(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK || check != "ok") {
        // Damage outside the account's own table (a history page, a page no
        // table uses) is mended once the file is open; only a properties table
        // that does not read makes the file unusable.
        const std::string why = rc != SQLITE_OK ? errorText(db, rc) : "quick_check: " + check;
        std::string own;
        const int ownRc = singleText(db, "PRAGMA quick_check(properties)", &own);
        if (ownRc != SQLITE_OK) return fail(ownRc, why);
        if (own != "ok") return fail(SQLITE_CORRUPT, why);
        note(LogLevel::Warning, path + " is damaged outside the properties table (" + why + ")");
    }

    if (sync_) {
        // Files in memory, kept whole by each flush: a transaction is atomic in
        // memory already, and a journal file or a WAL would only be written out
        // beside the database on every flush.
        if ((rc = singleText(db, "PRAGMA journal_mode=MEMORY", nullptr)) != SQLITE_OK)
            note(LogLevel::Warning, "journal_mode=MEMORY failed: " + errorText(db, rc));
        if ((rc = singleText(db, "PRAGMA synchronous=OFF", nullptr)) != SQLITE_OK)
            note(LogLevel::Warning, "synchronous=OFF failed: " + errorText(db, rc));
    } else {
        // WAL with a full sync: each save survives a power loss, and reading never blocks a write.
        std::string mode;
        rc = singleText(db, "PRAGMA journal_mode=WAL", &mode);
        if (rc != SQLITE_OK || mode != "wal")
            note(LogLevel::Warning, "WAL journal not available (" + (rc != SQLITE_OK ? errorText(db, rc) : mode) + ")");
        if ((rc = singleText(db, "PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK)
            note(LogLevel::Warning, "synchronous=FULL failed: " + errorText(db, rc));
    }
    if (sqlite3_db_readonly(db, "main") == 1 && !reopening_) note(LogLevel::Error, path + " is read-only; saves will fail");

    db_ = db;
    open_ = true;
    return {};
}

std::string SqliteStore::prepareStatements() {
    if (readStmt_ && writeStmt_) return {};
    int rc = SQLITE_OK;
    if (!readStmt_ &&
        (rc = sqlite3_prepare_v3(db_, "SELECT name, value FROM properties WHERE name = ? LIMIT 1", -1,
                                 SQLITE_PREPARE_PERSISTENT, &readStmt_, nullptr)) != SQLITE_OK)
        return errorText(db_, rc);
    if (!writeStmt_ &&
        (rc = sqlite3_prepare_v3(db_, "REPLACE INTO properties (name, value) VALUES (?, ?)", -1,
                                 SQLITE_PREPARE_PERSISTENT, &writeStmt_, nullptr)) != SQLITE_OK)
        return errorText(db_, rc);
    return {};
}

void SqliteStore::closeDb() {
    open_ = false;
    sqlite3_finalize(readStmt_);
    sqlite3_finalize(writeStmt_);
    readStmt_ = writeStmt_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

}  // namespace vs
