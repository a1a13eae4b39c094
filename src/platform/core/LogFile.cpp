#include "platform/core/LogFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vs {

namespace {

// A log is appended only to a plain file of its own: never through a link
// (a log linked to another file would write into that file), never to a
// second name of a file, never to anything that is no file. Opening does not
// wait: a FIFO at the name would otherwise hold the game until a reader came.
// -1, with why set, when the name is no such file.
int openForAppending(const std::string& path, std::uint64_t& size, std::string& why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        why = "cannot open the log file " + path + ": " + std::strerror(errno);
        return -1;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
        why = "the log file " + path + (S_ISREG(st.st_mode) ? " has another name too" : " is not a file");
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, O_APPEND);
    size = static_cast<std::uint64_t>(st.st_size);
    return fd;
}

}  // namespace

std::unique_ptr<LogFile> LogFile::open(const std::string& path, LogFileLimits limits, std::string& why) {
    std::uint64_t size = 0;
    const int fd = openForAppending(path, size, why);
    if (fd < 0) return nullptr;
    return std::unique_ptr<LogFile>(new LogFile(path, limits, fd, size));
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
        for (int n = limits_.keptOldFiles - 1; n >= 1; --n) std::rename(aside(n).c_str(), aside(n + 1).c_str());
        std::rename(path_.c_str(), aside(1).c_str());
    }
    std::string why;
    fd_ = openForAppending(path_, size_, why);
    if (fd_ < 0) size_ = 0;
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
