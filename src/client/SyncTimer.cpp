/*
 * Counts server time in whole seconds on a repeating timer and corrects it from the time server.
 * Each request's answer goes through readAnswer and refusal and ends in onSyncSuccess or
 * onSyncFailure, both of which schedule the next synchronisation, so the chain goes on after
 * either outcome. A time of 0 means the clock is not set: ticks are then ignored and a failure is
 * retried sooner. The services and their event loop must be installed before the shared clock is
 * first asked for.
 */
#include "client/SyncTimer.h"

#include <cctype>
#include <cstdlib>
#include <limits>
#include <stdexcept>

#include "platform/core/Services.h"

namespace vs {

namespace {

std::unique_ptr<SyncTimer> g_sharedInstance;

void debugOutput(LogLevel level, const std::string& text) { devLog().write(level, "SyncTimer", text); }

}  // namespace

SyncTimer& SyncTimer::sharedInstance() {
    if (!g_sharedInstance) g_sharedInstance = std::make_unique<SyncTimer>(Key{});
    return *g_sharedInstance;
}

bool SyncTimer::hasSharedInstance() { return g_sharedInstance != nullptr; }

void SyncTimer::resetSharedInstance() { g_sharedInstance.reset(); }

SyncTimer::SyncTimer() {
    debugOutput(LogLevel::Error, "Incorrect singletone SyncTimer initializing. Use sharedInstance.");
    throw std::logic_error("Incorrect singletone SyncTimer initializing");
}

SyncTimer::SyncTimer(Key) {
    tickTimer = loop().setInterval(1000, [this] { tick(); });
    sync();
}

SyncTimer::~SyncTimer() {
    // The shared clock is a static object and can outlive the services at exit; with no loop there
    // is nothing to cancel. Otherwise both timers must go, since their callbacks hold this.
    if (!Services::installed() || !Services::get().loop) return;
    if (tickTimer != kNoTimer) loop().cancel(tickTimer);
    if (syncTimeoutID != kNoTimer) loop().cancel(syncTimeoutID);
}

std::optional<std::int64_t> SyncTimer::parseTime(const std::string& body) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    std::size_t i = 0;
    while (i < body.size() && std::isspace(static_cast<unsigned char>(body[i]))) ++i;
    bool negative = false;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) negative = body[i++] == '-';
    std::size_t digits = 0;
    std::int64_t value = 0;
    bool tooBig = false;
    while (i < body.size() && std::isdigit(static_cast<unsigned char>(body[i]))) {
        // Adding stops once the value passes the 32-bit limit, so a long run of digits cannot
        // overflow. "+15 x" gives 15, "-0" gives 0, and "-5" or an empty body gives none.
        if (!tooBig) {
            value = value * 10 + (body[i] - '0');
            if (value > kMax) tooBig = true;
        }
        ++digits;
        ++i;
    }
    if (digits == 0 || tooBig || (negative && value != 0)) return std::nullopt;
    return value;
}

SyncTimer::Answer SyncTimer::readAnswer(const HttpResult& r) {
    if (!r.ok) return {std::nullopt, r.error};
    if (!r.succeeded()) return {std::nullopt, "HTTP status " + std::to_string(r.status)};
    if (auto n = parseTime(r.body)) return {n, {}};
    return {std::nullopt, "Incorrect time format: " + r.body};
}

void SyncTimer::tick() {
    // Counting on from 0 would make an unset clock look set.
    if (_time == 0) return;
    _time += 1;
    callPage(onTick, "tick");
}

void SyncTimer::callPage(std::function<void()> fn, const char* what) {
    try {
        if (fn) fn();
    } catch (const std::exception& e) {
        debugOutput(LogLevel::Error, e.what());
    } catch (...) {
        debugOutput(LogLevel::Error, std::string("Unknown error in the clock's ") + what);
    }
}

void SyncTimer::scheduleSync(std::int64_t ms) {
    if (syncTimeoutID != kNoTimer) loop().cancel(syncTimeoutID);
    syncDelayMs = ms;
    syncTimeoutID = loop().setTimeout(ms, [this] {
        // Cleared before the request goes out, so syncScheduled() is false while an answer is
        // awaited.
        syncTimeoutID = kNoTimer;
        sync();
    });
}

void SyncTimer::sync() {
    const std::uint64_t serial = ++requestSerial;
    std::weak_ptr<int> token = alive;
    auto done = [this, token, serial](const HttpResult& r) {
        // The token is tested first because reading requestSerial goes through this, which is gone
        // once the token has expired.
        if (token.expired() || serial != requestSerial) return;
        const Answer a = readAnswer(r);
        if (!a.time) return onSyncFailure(a.failure);
        if (auto why = refusal(*a.time)) return onSyncFailure(*why);
        onSyncSuccess(*a.time);
    };
    try {
        HttpClient* http = Services::get().http;
        if (!http) throw std::runtime_error("No HTTP client");
        http->get(Services::get().timeServerUrl, done);
    } catch (const std::exception& e) {
        if (serial == requestSerial) onSyncFailure(e.what());
    }
}

std::optional<std::string> SyncTimer::refusal(std::int64_t n) {
    const std::string shown = std::to_string(n);
    if (n < kEarliestTime) return "Incorrect time: " + shown + " is before the release of this build";
    if (n > kLatestTime) return "Incorrect time: " + shown + " is beyond the range of the clock";
    const std::int64_t nowMs = loop().nowMs();
    // The first answer has nothing to be compared with, so only the range checks above apply to
    // it.
    if (!lastGood_) return std::nullopt;
    const std::int64_t expected = lastGood_->now(nowMs);
    if (n >= expected - kMaxMoveSeconds && n <= expected + kMaxMoveSeconds) {
        refusedMove_.reset();
        return std::nullopt;
    }
    // A second answer in a row that agrees with the refused one stands.
    if (refusedMove_ && std::llabs(n - refusedMove_->now(nowMs)) <= kAgreeSeconds) {
        refusedMove_.reset();
        return std::nullopt;
    }
    refusedMove_ = Stamp{n, nowMs};
    return "Incorrect time: " + shown + " moves the clock " + (n < expected ? "back" : "ahead") +
           " by more than a day from the last good answer";
}

void SyncTimer::onSyncSuccess(std::int64_t n) {
    const bool wasSet = _time != 0;
    lastGood_ = Stamp{n, loop().nowMs()};
    _time = static_cast<double>(n);
    lastTryFailed_ = false;
    scheduleSync(longSyncTimeoutDelay);
    // Runs last, so the page's callback finds the new time and the next synchronisation already in
    // place.
    if (!wasSet) callPage(onSet, "setting");
}

void SyncTimer::onSyncFailure(const std::string& text) {
    debugOutput(LogLevel::Warning, "Error while connecting time server: " + text);
    lastTryFailed_ = true;
    // A clock that is set keeps ticking from its old time and waits 300 seconds; an unset one
    // tries again after 20.
    scheduleSync(_time == 0 ? shortSyncTimeoutDelay : longSyncTimeoutDelay);
}

void SyncTimer::onActivate() {
    // lastGood_ stays, so the first answer after an activation is still checked for too large a
    // move.
    _time = 0;
    if (syncTimeoutID != kNoTimer) {
        loop().cancel(syncTimeoutID);
        syncTimeoutID = kNoTimer;
    }
    sync();
}

}  // namespace vs
