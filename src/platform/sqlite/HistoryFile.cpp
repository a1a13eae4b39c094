#include "platform/sqlite/HistoryFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/sqlite/HistoryTable.h"

namespace vs {

namespace {

// What tells one state of a file from another: a write changes its size or
// its modification time (kept to the nanosecond).
struct FileState {
    bool present = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    bool operator==(const FileState& o) const {
        return present == o.present && dev == o.dev && ino == o.ino && size == o.size &&
               mtime.tv_sec == o.mtime.tv_sec && mtime.tv_nsec == o.mtime.tv_nsec;
    }
};

FileState stateOf(const std::string& path) {
    struct stat st {};
    FileState s;
    if (::stat(path.c_str(), &st) != 0) return s;
    s.present = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.size = st.st_size;
    s.mtime = st.st_mtim;
    return s;
}

// Reads from and writes to; "" or the error.
std::string copyFile(const std::string& from, const std::string& to) {
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0) return "cannot read " + from + ": " + std::strerror(errno);
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(in);
        return from + " is not a file";
    }
    const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return "cannot write " + to + ": " + std::strerror(err);
    }
    std::string error;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = "cannot read " + from + ": " + std::strerror(errno);
        if (n <= 0) break;
        for (ssize_t done = 0; done < n && error.empty();) {
            const ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w <= 0) error = "cannot write " + to + ": " + std::strerror(w < 0 ? errno : ENOSPC);
            else done += w;
        }
        if (!error.empty()) break;
    }
    ::close(in);
    ::close(out);
    return error;
}

// A private folder, removed with everything in it when this goes.
class PrivateFolder {
public:
    PrivateFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/varento-history-XXXXXX";
        if (::mkdtemp(pattern.data())) path_ = pattern;
        else error_ = "cannot make a private folder (" + pattern + "): " + std::strerror(errno);
    }
    ~PrivateFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

private:
    std::string path_, error_;
};

// A copy of the database and of its write-ahead log as one state of them:
// the files are read until neither changed while being read. The log may
// grow meanwhile (a save of a running game): its complete frames are a state
// the game stored, and a frame cut short is not read. A checkpoint, which
// writes the database itself, is seen and the copy made again.
std::string snapshot(const std::string& path, const std::string& copy) {
    constexpr int kAttempts = 20;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const FileState db = stateOf(path);
        const FileState wal = stateOf(path + "-wal");
        std::error_code ec;
        std::filesystem::remove(copy, ec);
        std::filesystem::remove(copy + "-wal", ec);
        if (std::string e = copyFile(path, copy); !e.empty()) return e;
        if (wal.present) {
            if (std::string e = copyFile(path + "-wal", copy + "-wal"); !e.empty() && stateOf(path + "-wal").present)
                return e;
        }
        const FileState walAfter = stateOf(path + "-wal");
        if (stateOf(path) == db && walAfter.present == wal.present && walAfter.ino == wal.ino) return {};
        ::usleep(20000);
    }
    return "the database kept changing while it was copied";
}

}  // namespace

HistoryFileRead readHistoryFile(const std::string& path) {
    HistoryFileRead out;
    // Nothing beside the player's database is opened by SQLite: it reads a
    // private copy, so not even the -shm file a reader of the log needs is
    // made, changed or kept in the player's folder, with the game running,
    // killed or closed.
    PrivateFolder folder;
    if (!folder.error().empty()) {
        out.error = folder.error();
        return out;
    }
    const std::string copy = folder.path() + "/history.db";
    if (std::string e = snapshot(path, copy); !e.empty()) {
        out.error = e;
        return out;
    }
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA query_only = ON", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        const historytable::Check c = historytable::check(db);
        if (c.state == historytable::State::damaged) {
            out.error = "the round history table is damaged: " + c.why;
        } else if (c.state == historytable::State::usable) {
            out.hasTable = true;
            rc = historytable::readAll(db, out.rows, out.error);
        }
    } else {
        out.error = std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (" + std::to_string(rc) + ")";
    }
    sqlite3_close_v2(db);
    return out;
}

}  // namespace vs
