#include "platform/os/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vs {

namespace {

// 0, or the errno of a lock another holder keeps (EWOULDBLOCK) or that failed.
int lockNow(int fd) {
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    return rc == 0 ? 0 : errno;
}

}  // namespace

DataDirLock::DataDirLock(const std::string& dir) {
    const std::string path = dir + "/" + FILE_NAME;
    // Close-on-exec: a program this process starts must not keep the folder
    // locked after the game has ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return;
    }
    if (const int err = lockNow(fd); err != 0) {
        ::close(fd);
        busy_ = err == EWOULDBLOCK;
        error_ = busy_ ? "another copy of the game is already running on the data folder " + dir
                       : "cannot lock the data folder " + dir + ": " + std::strerror(err);
        return;
    }
    fd_ = fd;
    databasePath_ = dir + "/" + DATABASE_NAME;
    // An account already there is locked at once; none yet is made, and
    // locked, when the game is about to open it (lockDatabase).
    if (::access(databasePath_.c_str(), F_OK) == 0) lockDatabase();
}

bool DataDirLock::lockDatabase() {
    if (fd_ < 0) return false;
    if (databaseFd_ >= 0) return true;
    // The database is followed through a link: whatever path leads to the
    // file, its lock is the same. A flock is apart from the locks SQLite
    // takes (fcntl ranges), so the store opens the file as before. Made
    // empty and private when missing, as the store would make it.
    // Only a name that is not there at all is made (never a file through a
    // link that leads nowhere); anything else is opened as it stands.
    constexpr int kOpen = O_RDWR | O_CLOEXEC | O_NONBLOCK;
    int dbFd = ::open(databasePath_.c_str(), kOpen | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    if (dbFd < 0 && errno == EEXIST) dbFd = ::open(databasePath_.c_str(), kOpen);
    struct stat st {};
    if (dbFd < 0 || ::fstat(dbFd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // No file to lock (a folder, say, at its name): the store finds it
        // unusable and says so; there is no account another copy could share.
        if (dbFd >= 0) ::close(dbFd);
        return true;
    }
    if (const int err = lockNow(dbFd); err != 0) {
        ::close(dbFd);
        release();
        busy_ = err == EWOULDBLOCK;
        error_ = busy_ ? "another copy of the game is already running on the database " + databasePath_ +
                             " (another data folder leads to the same file)"
                       : "cannot lock the database " + databasePath_ + ": " + std::strerror(err);
        return false;
    }
    databaseFd_ = dbFd;
    return true;
}

DataDirLock::~DataDirLock() { release(); }

void DataDirLock::release() {
    if (databaseFd_ >= 0) ::close(databaseFd_);
    if (fd_ >= 0) ::close(fd_);
    databaseFd_ = fd_ = -1;
}

}  // namespace vs
