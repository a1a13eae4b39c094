#pragma once
// A log file that stays small: lines are appended, and a line that would take
// the file past its limit first moves it aside (path.1, the older path.1 to
// path.2, and so on); the oldest beyond the kept count is dropped.

#include <cstdint>
#include <memory>
#include <string>

namespace vs {

struct LogFileLimits {
    std::uint64_t maxBytes = 1u << 20;  // 1 MB
    int keptOldFiles = 2;
};

class LogFile {
public:
    // Opens path for appending (made 0600); none, with why, when it cannot be.
    static std::unique_ptr<LogFile> open(const std::string& path, LogFileLimits limits, std::string& why);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // One whole line, its newline included, in one write.
    void append(const std::string& line);
    const std::string& path() const { return path_; }

private:
    LogFile(std::string path, LogFileLimits limits, int fd, std::uint64_t size);
    void rotate();

    std::string path_;
    LogFileLimits limits_;
    int fd_ = -1;
    std::uint64_t size_ = 0;
};

}  // namespace vs
