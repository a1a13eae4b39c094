#pragma once
// Flushes asked for one after another, joined so that they never overlap:
// the first ask starts a flush; asks that come while it runs wait and are
// answered together by the one flush that starts when it ends, since what
// they changed may have missed the running one.

#include <functional>
#include <string>
#include <vector>

#include "platform/sqlite/StoreSync.h"

namespace vs {

class FlushQueue {
public:
    // start begins one flush; its end is reported to flushed().
    explicit FlushQueue(std::function<void()> start) : start_(std::move(start)) {}

    void ask(StoreSync::Done done);
    // The running flush ended (error empty: it kept everything).
    void flushed(const std::string& error);
    bool running() const { return running_; }

private:
    void begin();

    std::function<void()> start_;
    bool running_ = false;
    std::vector<StoreSync::Done> inFlight_, waiting_;
};

}  // namespace vs
