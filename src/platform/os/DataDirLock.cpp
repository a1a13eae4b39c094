/*
 * Opens the lock file and takes the lock in the constructor, leaving either an open descriptor or
 * the reason for failing.
 */
#include "platform/os/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vs {

DataDirLock::DataDirLock(const std::string& dir) {
    const std::string path = dir + "/" + FILE_NAME;
    // Close-on-exec: a program this process starts must not keep the folder
    // locked after the game has ended.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        error_ = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return;
    }
    int rc;
    // A signal may interrupt the call, so only that case is tried again.
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        // Saved first, because close may change errno.
        const int err = errno;
        ::close(fd);
        busy_ = err == EWOULDBLOCK;
        error_ = busy_ ? "another copy of the game is already running on the data folder " + dir
                       : "cannot lock the data folder " + dir + ": " + std::strerror(err);
        return;
    }
    fd_ = fd;
}

DataDirLock::~DataDirLock() {
    // Closing the descriptor gives up the lock; the file itself stays.
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace vs
