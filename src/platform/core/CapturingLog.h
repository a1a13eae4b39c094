#pragma once
// A log for tests: keeps every line so a test can look for what was written.

#include <mutex>
#include <string>
#include <vector>

#include "platform/core/LogSink.h"

namespace vs {

class CapturingLog : public LogSink {
public:
    void line(const std::string& text) override;

    // A copy, since a worker thread may log while the test reads.
    std::vector<std::string> lines() const;
    // Whether some line contains part.
    bool contains(const std::string& part) const;
    std::size_t size() const;
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace vs
