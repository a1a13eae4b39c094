/*
 * Appends lines through one descriptor and counts the bytes in size_, so the limit is checked
 * without asking the system each time. append() calls rotate() before the write that would pass
 * the limit. Nothing here locks, so callers must take turns.
 */
#include "platform/core/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vs {

namespace {
int openForAppending(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
}
}  // namespace

std::unique_ptr<LogFile> LogFile::open(const std::string& path, LogFileLimits limits, std::string& why) {
    const int fd = openForAppending(path);
    if (fd < 0) {
        why = "cannot open the log file " + path + ": " + std::strerror(errno);
        return nullptr;
    }
    // The size found here starts the count, so what earlier runs wrote counts towards the limit.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        why = "the log file " + path + " is not a file";
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<LogFile>(new LogFile(path, limits, fd, static_cast<std::uint64_t>(st.st_size)));
}

LogFile::LogFile(std::string path, LogFileLimits limits, int fd, std::uint64_t size)
    : path_(std::move(path)), limits_(limits), fd_(fd), size_(size) {}

LogFile::~LogFile() {
    if (fd_ >= 0) ::close(fd_);
}

void LogFile::rotate() {
    ::close(fd_);
    fd_ = -1;
    auto aside = [this](int n) { return path_ + "." + std::to_string(n); };
    if (limits_.keptOldFiles <= 0) {
        ::unlink(path_.c_str());
    } else {
        // Goes from the oldest down, since each rename replaces its target: with two kept, path.1
        // replaces path.2, then path becomes path.1.
        for (int n = limits_.keptOldFiles - 1; n >= 1; --n) std::rename(aside(n).c_str(), aside(n + 1).c_str());
        std::rename(path_.c_str(), aside(1).c_str());
    }
    fd_ = openForAppending(path_);
    size_ = 0;
}

void LogFile::append(const std::string& line) {
    // An empty file is never rotated, so a line longer than the limit is still written, alone at
    // first.
    if (size_ > 0 && size_ + line.size() > limits_.maxBytes) rotate();
    if (fd_ < 0) return;
    const ssize_t n = ::write(fd_, line.data(), line.size());
    if (n > 0) size_ += static_cast<std::uint64_t>(n);
}

}  // namespace vs
