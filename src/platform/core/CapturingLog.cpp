#include "platform/core/CapturingLog.h"

namespace vs {

void CapturingLog::line(const std::string& text) {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back(text);
}

std::vector<std::string> CapturingLog::lines() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_;
}

bool CapturingLog::contains(const std::string& part) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& l : lines_)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

std::size_t CapturingLog::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return lines_.size();
}

void CapturingLog::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.clear();
}

}  // namespace vs
