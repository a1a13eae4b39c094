/*
 * Writes trace messages to the developer log at debug level, dropping those whose source is muted.
 * The source is the text before the first arrow, and the time put in front comes from the event
 * loop when there is one, else from the system clock.
 */
#include "client/Log.h"

#include <array>
#include <chrono>
#include <ctime>
#include <string_view>

#include "platform/core/Services.h"

namespace vs {

namespace {
const std::array<std::string_view, 6> kMutedSources = {"GameClient", "PageLoader", "InputInterface",
                                                       "Common",     "Terminal",   ""};

LocalTimeOfDay timeOfDay() {
    if (Services::installed() && Services::get().loop) return Services::get().loop->localTimeOfDay();
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // The remainder keeps the milliseconds within the second: a count ending in 1234 gives 234.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return {tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms)};
}

}  // namespace

// The source must match a muted name exactly. A message without an arrow names no source and is
// always written.
bool Log::isMuted(const std::string& message) {
    const auto arrow = message.find("->");
    if (arrow == std::string::npos) return false;
    const std::string_view source(message.data(), arrow);
    for (auto muted : kMutedSources)
        if (source == muted) return true;
    return false;
}

void Log::write(const std::string& message) {
    if (isMuted(message)) return;
    // The parts are not padded, so five past nine reads 9:5.
    const LocalTimeOfDay t = timeOfDay();
    // The trace's own line, as the log's text at the debug level; the log
    // stamps it again with the date and the offset from UTC.
    devLog().debug("Log", std::to_string(t.hours) + ":" + std::to_string(t.minutes) + ":" +
                              std::to_string(t.seconds) + "." + std::to_string(t.milliseconds) + "\t" + message);
}

}  // namespace vs
