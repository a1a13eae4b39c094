#pragma once
// The server clock: whole seconds from the time server, advanced by one every
// second on its own, 0 while not synchronised. One shared instance.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/EventLoop.h"

namespace vs {

class SyncTimer {
public:
    static constexpr std::int64_t shortSyncTimeoutDelay = 20000;
    static constexpr std::int64_t longSyncTimeoutDelay = 300000;

    // Created on first use: starts the 1000 ms tick and synchronises at once.
    static SyncTimer& sharedInstance();
    // Drops the shared instance and its timers (test isolation only).
    static void resetSharedInstance();

    double time() const { return _time; }
    std::function<void()> onTick = [] {};
    // The app became active again: drop the time and synchronise at once.
    void onActivate();

    // Building a clock other than through sharedInstance fails.
    SyncTimer();
    ~SyncTimer();

private:
    struct Key {};
public:
    explicit SyncTimer(Key);
private:
    void tick();
    void sync();
    void onSyncSuccess(std::int64_t n);
    void onSyncFailure(const std::string& text);
    double _time = 0;
    TimerId tickTimer = kNoTimer;
    TimerId syncTimeoutID = kNoTimer;
    std::uint64_t requestSerial = 0;
};

}  // namespace vs
