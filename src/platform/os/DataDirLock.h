#pragma once
// Keeps a second run of the game off an account: two runs on one account
// would each save their own balance over the other's. Two locks are held
// while this object lives: an exclusive flock on a file in the folder, and
// one on the folder's database file itself, so that two folders whose
// database is one file (a link, a bind mount) are one account. The system
// drops both when the process ends, however it ends (a kill included).

#include <string>

namespace vs {

class DataDirLock {
public:
    static constexpr const char* FILE_NAME = "varento-slots.lock";
    // The account's database in the folder (the store's file name), locked with the folder.
    static constexpr const char* DATABASE_NAME = "properties.db";

    // Takes the locks on dir at once or not at all; never waits.
    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Locks the folder's database too, making it (empty) when missing; done
    // by the constructor when the database is there already. False, with
    // error() set and every lock given up, when another copy holds it.
    bool lockDatabase();

    bool held() const { return fd_ >= 0; }
    // Another process holds the lock (as opposed to a lock that cannot be taken).
    bool busy() const { return busy_; }
    // Why the lock is not held; empty when it is.
    const std::string& error() const { return error_; }

private:
    void release();

    int fd_ = -1;
    int databaseFd_ = -1;
    std::string databasePath_;
    bool busy_ = false;
    std::string error_;
};

}  // namespace vs
