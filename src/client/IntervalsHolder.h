#pragma once
// A page's repeating and one-shot timers under names, so that a page replaces or
// cancels a timer by name and the frame cancels all of them at a page switch.
// Repeating and one-shot names are separate name spaces.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/core/EventLoop.h"

namespace vs {

class IntervalsHolder {
public:
    IntervalsHolder();
    ~IntervalsHolder();
    void addInterval(const std::string& name, std::int64_t ms, std::function<void()> fn);
    void removeInterval(const std::string& name);
    void addTimeout(const std::string& name, std::int64_t ms, std::function<void()> fn);
    void removeTimeout(const std::string& name);
    void clearAll();
    bool hasInterval(const std::string& name) const;
    bool hasTimeout(const std::string& name) const;

private:
    std::map<std::string, TimerId> intervals;
    std::map<std::string, TimerId> timeouts;
};

}  // namespace vs
