/*
 * Batches callbacks so that one flush at a time answers each group.
 */
#include "platform/sqlite/FlushQueue.h"

namespace vs {

void FlushQueue::ask(StoreSync::Done done) {
    waiting_.push_back(std::move(done));
    if (!running_) begin();
}

void FlushQueue::begin() {
    running_ = true;
    inFlight_ = std::move(waiting_);
    waiting_.clear();
    start_();
}

void FlushQueue::flushed(const std::string& error) {
    // Moved out first, because begin() may refill inFlight_ before these callbacks run.
    auto done = std::move(inFlight_);
    inFlight_.clear();
    running_ = false;
    if (!waiting_.empty()) begin();
    for (auto& d : done) d(error);
}

}  // namespace vs
