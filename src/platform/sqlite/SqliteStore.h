#pragma once
// The properties database on SQLite: one connection owned by a worker thread,
// which runs the statements one after another in the order they were issued
// and posts each completion to the event loop. The loop must outlive the store.
//
// Where there are no threads and the files live in memory (the browser), the
// store runs on the loop instead, one statement at a time, and a statement
// that changed the database completes only after the StoreSync kept the
// files: a save counts as stored when it is kept, not when it is in memory.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>

#include "platform/core/EventLoop.h"
#include "platform/core/LogSink.h"
#include "platform/core/StoreBackend.h"
#include "platform/sqlite/StoreSync.h"

struct sqlite3;
struct sqlite3_stmt;

namespace vs {

class SqliteStore : public StoreBackend {
public:
    // log: where notes of the worker (a file moved aside) go, written on the loop;
    // none: the installed services' log, if any.
    explicit SqliteStore(EventLoop& loop, LogSink* log = nullptr);
    // On the loop's own thread, with the files kept through sync (which must
    // outlive the store); open() loads them first.
    SqliteStore(EventLoop& loop, StoreSync& sync, LogSink* log = nullptr);
    // Finishes the statements already issued, then closes the connection.
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    void open(const std::string& path, Done done) override;
    void createTable(Done done) override;
    void read(const std::string& name, Done done) override;
    void write(const std::string& name, const std::string& value, Done done) override;
    void writeRows(StoreBatch batch, Done done) override;
    void readHistory(int perGame, Done done) override;
    bool isOpen() const override { return open_.load(); }

private:
    using Task = std::function<void()>;
    // changes: the task may change the files, so that its success waits for a flush.
    void enqueue(Task task, bool changes = true);
    void workerMain();
    void complete(Done done, StoreCompletion c);
    // On the loop: the next queued task, when none is running.
    void runNextOnLoop();
    void finishOnLoop(Done done, StoreCompletion c);
    void note(LogLevel level, std::string text);

    // Worker side only.
    StoreCompletion doOpen(const std::string& path);
    std::string tryOpen(const std::string& path, bool& notADatabase);
    void closeDb();
    std::string prepareStatements();
    // Opens the file anew when this connection is read-only and the file no longer is.
    void reopenIfReadOnly();
    // Binds and steps the prepared write; SQLITE_DONE on success.
    int stepWrite(const std::string& name, const std::string& value);
    // The history table usable, made afresh when missing or damaged.
    void prepareHistory(bool existingAccount);
    // The batch's history rows, inside its transaction; SQLITE_OK on success.
    int writeHistory(const StoreBatch& batch);
    // Keeps each group to its newest rows, in bounded steps after the save.
    void trimHistory(std::set<std::pair<std::string, std::string>> groups, int kept);

    EventLoop& loop_;
    StoreSync* sync_ = nullptr;
    LogSink* log_;
    std::atomic<bool> open_{false};

    std::mutex mutex_;
    std::condition_variable cv_;
    struct Queued {
        Task run;
        bool changes = true;
    };
    std::deque<Queued> queue_;
    bool stopping_ = false;
    // On the loop: a task runs or waits for its flush; whether it may change the files.
    bool running_ = false;
    // Callbacks of the sync and the loop that come after the store went find it false.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    bool runningChanges_ = false;
    std::thread worker_;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* readStmt_ = nullptr;
    sqlite3_stmt* writeStmt_ = nullptr;
    bool trimFailing_ = false;
    std::string path_;  // of the open database
    bool reopening_ = false;
};

}  // namespace vs
