#pragma once
// Keeps a second run of the game off a data folder: two runs on one account
// would each save their own balance over the other's. The lock is an
// exclusive flock on a file in the folder, held while this object lives; the
// system drops it when the process ends, however it ends (a kill included).

#include <string>

namespace vs {

class DataDirLock {
public:
    static constexpr const char* FILE_NAME = "varento-slots.lock";

    // Takes the lock on dir at once or not at all; never waits.
    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Another process holds the lock (as opposed to a lock that cannot be taken).
    bool busy() const { return busy_; }
    // Why the lock is not held; empty when it is.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    bool busy_ = false;
    std::string error_;
};

}  // namespace vs
