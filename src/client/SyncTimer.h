#pragma once
// The server clock: whole seconds from the time server, advanced by one every
// second on its own, 0 while not synchronised. One shared instance.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "VsVersion.h"
#include "platform/core/EventLoop.h"
#include "platform/core/HttpClient.h"

namespace vs {

class SyncTimer {
public:
    static constexpr std::int64_t shortSyncTimeoutDelay = 20000;
    static constexpr std::int64_t longSyncTimeoutDelay = 300000;

    // Created on first use: starts the 1000 ms tick and synchronises at once.
    static SyncTimer& sharedInstance();
    static bool hasSharedInstance();
    // Drops the shared instance and its timers (test isolation only).
    static void resetSharedInstance();

    double time() const { return _time; }
    std::function<void()> onTick = [] {};
    // Called when an answer sets a clock that was not set (the first answer,
    // the first after an activation): a page shows the time at once rather
    // than at the next tick, up to a second later. Never counts as a tick.
    std::function<void()> onSet = [] {};
    // The app became active again: drop the time and synchronise at once.
    void onActivate();
    // The latest try of the time server failed and the clock is not set: no
    // clock can be had for now (the pages say so rather than only wait).
    bool unreachable() const { return _time == 0 && lastTryFailed_; }
    // Whether the next synchronisation is waiting on its timer.
    bool syncScheduled() const { return syncTimeoutID != kNoTimer; }

    // Reads a time server's answer: white space, an optional sign and decimal
    // digits, anything after them ignored. The stamps compared with the clock
    // are 32-bit, so a negative count or one past that range is not a time.
    static std::optional<std::int64_t> parseTime(const std::string& body);

    // What one answer of the time server says: the time, or the text of the
    // failure. Only a 2xx answer carries the time; any other status is a
    // failure, whatever its body starts with.
    struct Answer {
        std::optional<std::int64_t> time;
        std::string failure;  // when no time
    };
    static Answer readAnswer(const HttpResult& r);

    // Answers that read as a time but make no sense are failures too: one
    // before the release of this build, one too near the end of the 32-bit
    // stamps to count on from, and one that moves the clock more than a day
    // from where the last good answer, counted on, stands now. Two such moves
    // in a row that agree with each other are taken (a clock set right, a
    // machine that slept), so one wrong answer can never hold the clock.
    static constexpr std::int64_t kEarliestTime = VS_RELEASE_TIME;
    static constexpr std::int64_t kLatestTime = 2147483647LL - 366LL * 86400;
    static constexpr std::int64_t kMaxMoveSeconds = 86400;
    static constexpr std::int64_t kAgreeSeconds = 60;
    // The wait before the scheduled synchronisation, while one is scheduled.
    std::int64_t scheduledSyncDelay() const { return syncScheduled() ? syncDelayMs : 0; }

    // Building a clock other than through sharedInstance fails.
    SyncTimer();
    ~SyncTimer();
    SyncTimer(const SyncTimer&) = delete;
    SyncTimer& operator=(const SyncTimer&) = delete;

private:
    struct Key {};

public:
    explicit SyncTimer(Key);

private:
    void tick();
    // Runs a page's callback; what it throws is logged and the clock goes on.
    // Taken by value: a page may replace the callback from inside it.
    static void callPage(std::function<void()> fn, const char* what);
    void sync();
    void scheduleSync(std::int64_t ms);
    void onSyncSuccess(std::int64_t n);
    // Why an answer that reads as a time is no good time; none when it is.
    std::optional<std::string> refusal(std::int64_t n);
    void onSyncFailure(const std::string& text);
    double _time = 0;
    // An answer and the loop's clock when it came.
    struct Stamp {
        std::int64_t time = 0;
        std::int64_t atMs = 0;
        std::int64_t now(std::int64_t nowMs) const { return time + (nowMs - atMs) / 1000; }
    };
    std::optional<Stamp> lastGood_;
    std::optional<Stamp> refusedMove_;  // the last answer refused for its move
    bool lastTryFailed_ = false;
    TimerId tickTimer = kNoTimer;
    TimerId syncTimeoutID = kNoTimer;
    std::int64_t syncDelayMs = 0;
    // Answers to requests sent before the latest one (an activation) are dropped.
    std::uint64_t requestSerial = 0;
    // Lets a late answer find out that the clock is gone.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
};

}  // namespace vs
