#pragma once
// The game's log in the browser: every entry, as the desktop formats it, goes
// to the page's console at its level, and the newest entries (all but the debug ones) are kept in the
// page's local storage ("varento-slots.log", at most about 256 KB, the oldest
// dropped first), so a player's log outlives the visit.

#include "platform/core/LogSink.h"

namespace vs {

class BrowserLog : public LogSink {
public:
    static constexpr std::size_t kKeptBytes = 256 * 1024;
    void write(LogLevel level, const std::string& source, const std::string& text) override;
};

}  // namespace vs
