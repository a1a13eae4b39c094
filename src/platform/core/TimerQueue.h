#pragma once
// The timer bookkeeping shared by the real and the virtual loop, so that both
// order, re-arm and cancel timers in exactly the same way. Times are the
// owning loop's own milliseconds; only the loop thread touches a queue.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <tuple>

#include "platform/core/EventLoop.h"

namespace vs {

class TimerQueue {
public:
    // intervalMs 0 makes a one-shot timer; a repeating one gets at least 1 ms so
    // that it can never spin.
    TimerId add(std::int64_t dueMs, std::int64_t intervalMs, std::function<void()> fn);
    void cancel(TimerId id);
    bool contains(TimerId id) const { return entries_.count(id) != 0; }
    std::size_t size() const { return entries_.size(); }
    void clear();
    std::optional<std::int64_t> nextDue() const;

    // Takes the earliest timer due at or before limitMs (same time: the one armed
    // first). A repeating timer is re-armed before its callback runs, so the
    // callback may cancel it; ticks that fell behind nowMs are skipped (the real
    // loop passes its clock; the virtual loop passes the due time itself).
    struct Fired {
        TimerId id = kNoTimer;
        std::int64_t dueMs = 0;
        std::function<void()> fn;
    };
    std::optional<Fired> popDue(std::int64_t limitMs, std::optional<std::int64_t> nowMs = std::nullopt);

private:
    struct Entry {
        std::int64_t dueMs = 0;
        std::int64_t intervalMs = 0;
        std::uint64_t seq = 0;
        std::function<void()> fn;
    };
    using Key = std::tuple<std::int64_t, std::uint64_t, TimerId>;  // due, arming order, id
    std::map<TimerId, Entry> entries_;
    std::set<Key> order_;
    TimerId nextId_ = 1;
    std::uint64_t nextSeq_ = 1;
};

}  // namespace vs
