/*
 * Keeps timers in two indexes that change together: entries_ finds a timer by id, and order_ sorts
 * keys by due time and arming order, so the earliest sits at begin(). The owning loop adds timers,
 * then calls popDue() repeatedly and runs the callbacks it hands back.
 */
#include "platform/core/TimerQueue.h"

namespace vs {

TimerId TimerQueue::add(std::int64_t dueMs, std::int64_t intervalMs, std::function<void()> fn) {
    TimerId id = nextId_++;
    Entry e;
    e.dueMs = dueMs;
    e.intervalMs = intervalMs;
    e.seq = nextSeq_++;
    e.fn = std::move(fn);
    order_.insert(Key{e.dueMs, e.seq, id});
    entries_.emplace(id, std::move(e));
    return id;
}

void TimerQueue::cancel(TimerId id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    // The key is rebuilt from the entry, so dueMs and seq there must match what order_ holds, or
    // the erase misses.
    order_.erase(Key{it->second.dueMs, it->second.seq, id});
    entries_.erase(it);
}

void TimerQueue::clear() {
    entries_.clear();
    order_.clear();
}

std::optional<std::int64_t> TimerQueue::nextDue() const {
    if (order_.empty()) return std::nullopt;
    return std::get<0>(*order_.begin());
}

std::optional<TimerQueue::Fired> TimerQueue::popDue(std::int64_t limitMs, std::optional<std::int64_t> nowMs) {
    if (order_.empty()) return std::nullopt;
    auto [due, seq, id] = *order_.begin();
    if (due > limitMs) return std::nullopt;
    order_.erase(order_.begin());
    auto it = entries_.find(id);
    Fired fired;
    fired.id = id;
    fired.dueMs = due;
    Entry& e = it->second;
    if (e.intervalMs <= 0) {
        fired.fn = std::move(e.fn);
        entries_.erase(it);
        return fired;
    }
    // A copy keeps the callback's captures alive even if it cancels itself.
    fired.fn = e.fn;
    std::int64_t next = due + e.intervalMs;
    std::int64_t now = nowMs.value_or(due);
    // Lands on the first tick after now, in step with the old ones: due 100, interval 30, now 200
    // gives 130, then 130 + 3 * 30 = 220.
    if (next <= now) next += ((now - next) / e.intervalMs + 1) * e.intervalMs;
    e.dueMs = next;
    e.seq = nextSeq_++;
    order_.insert(Key{e.dueMs, e.seq, id});
    return fired;
}

}  // namespace vs
