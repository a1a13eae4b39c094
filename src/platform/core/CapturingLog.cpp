/*
 * Collects log entries in a vector that one mutex guards, each method holding it for its whole
 * body.
 */
#include "platform/core/CapturingLog.h"

namespace vs {

void CapturingLog::write(LogLevel level, const std::string& source, const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.push_back({level, source, text});
}

// The copy is made while the lock is held, so later writes do not change what the caller got.
std::vector<LogEntry> CapturingLog::entries() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_;
}

std::vector<std::string> CapturingLog::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> texts;
    for (const auto& e : entries_) texts.push_back(e.text);
    return texts;
}

// A case-sensitive search of the texts alone, not of sources or levels. An empty part matches as
// soon as there is one entry.
bool CapturingLog::contains(const std::string& part) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& e : entries_)
        if (e.text.find(part) != std::string::npos) return true;
    return false;
}

std::size_t CapturingLog::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return entries_.size();
}

void CapturingLog::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    entries_.clear();
}

}  // namespace vs
