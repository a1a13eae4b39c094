#pragma once
// The log of a running program. Every entry is one line,
//   2026-12-24T18:05:09.042+01:00 warning SqliteStore: the text
// stamped with the local time and its offset from UTC, written to stderr and,
// once a file is opened, appended to that file as well. Safe from any thread.

#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "platform/core/LogFile.h"
#include "platform/core/LogSink.h"

namespace vs {

// The line of one entry, without its newline.
std::string formatLogLine(std::chrono::system_clock::time_point when, LogLevel level, const std::string& source,
                          const std::string& text);

class Logger : public LogSink {
public:
    // toStderr: false keeps stderr quiet (tests of the file).
    explicit Logger(bool toStderr = true) : toStderr_(toStderr) {}

    // Appends every later entry to path too; false, with why, when the file
    // cannot be opened (the entries still go to stderr).
    bool openFile(const std::string& path, std::string& why, LogFileLimits limits = {});
    // The file's path, empty when there is none.
    std::string filePath() const;

    void write(LogLevel level, const std::string& source, const std::string& text) override;

private:
    const bool toStderr_;
    mutable std::mutex mutex_;
    std::unique_ptr<LogFile> file_;
};

}  // namespace vs
