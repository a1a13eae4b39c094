#pragma once
// A log for tests: keeps every entry so a test can look for what was written.

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/LogSink.h"

namespace vs {

struct LogEntry {
    LogLevel level;
    std::string source;
    std::string text;
};

class CapturingLog : public LogSink {
public:
    void write(LogLevel level, const std::string& source, const std::string& text) override;

    // Copies, since a worker thread may log while the test reads.
    std::vector<LogEntry> entries() const;
    // The entries' texts.
    std::vector<std::string> lines() const;
    // Whether some entry's text contains part.
    bool contains(const std::string& part) const;
    std::size_t size() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogEntry> entries_;
};

}  // namespace vs
