#include "client/IntervalsHolder.h"

#include <memory>

#include "platform/core/Services.h"

namespace vs {

IntervalsHolder::IntervalsHolder() = default;

IntervalsHolder::~IntervalsHolder() {
    // The frame lives for the whole run; a holder dropped earlier (tests) must
    // leave no callback behind that reaches into a gone page.
    if (Services::installed() && Services::get().loop) clearAll();
}

void IntervalsHolder::addInterval(const std::string& name, std::int64_t ms, std::function<void()> fn) {
    removeInterval(name);
    intervals[name] = loop().setInterval(ms, std::move(fn));
}

void IntervalsHolder::removeInterval(const std::string& name) {
    auto it = intervals.find(name);
    if (it == intervals.end()) return;
    TimerId id = it->second;
    intervals.erase(it);
    loop().cancel(id);
}

void IntervalsHolder::addTimeout(const std::string& name, std::int64_t ms, std::function<void()> fn) {
    removeTimeout(name);
    // The name is forgotten once the timer has fired, unless the callback has
    // already filed a new timer under it.
    auto holder = std::make_shared<TimerId>(kNoTimer);
    TimerId id = loop().setTimeout(ms, [this, name, holder, fn = std::move(fn)] {
        auto it = timeouts.find(name);
        if (it != timeouts.end() && it->second == *holder) timeouts.erase(it);
        fn();
    });
    *holder = id;
    timeouts[name] = id;
}

void IntervalsHolder::removeTimeout(const std::string& name) {
    auto it = timeouts.find(name);
    if (it == timeouts.end()) return;
    TimerId id = it->second;
    timeouts.erase(it);
    loop().cancel(id);
}

void IntervalsHolder::clearAll() {
    auto oldIntervals = std::move(intervals);
    auto oldTimeouts = std::move(timeouts);
    intervals.clear();
    timeouts.clear();
    for (auto& [name, id] : oldIntervals) loop().cancel(id);
    for (auto& [name, id] : oldTimeouts) loop().cancel(id);
}

bool IntervalsHolder::hasInterval(const std::string& name) const { return intervals.count(name) != 0; }

bool IntervalsHolder::hasTimeout(const std::string& name) const { return timeouts.count(name) != 0; }

}  // namespace vs
