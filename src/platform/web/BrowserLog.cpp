/*
 * Formats each entry once, then hands the line to a script that prints it and appends it to a
 * size-limited text in local storage.
 */
#include "platform/web/BrowserLog.h"

#include <emscripten.h>

#include <chrono>

#include "platform/core/Logger.h"

namespace vs {

namespace {
EM_JS(void, vs_log_line, (int level, const char* cline, int keep), {
    const line = UTF8ToString(cline);
    (level === 0 ? console.error : level === 1 ? console.warn : console.log)(line);
    if (keep <= 0) return;
    try {
        const key = "varento-slots.log";
        let kept = (localStorage.getItem(key) || "") + line + "\n";
        // Cuts after the first line break at or past the excess, so the text starts with a whole
        // line: 15 characters in three 5-character lines with keep 10 leave only the last line.
        if (kept.length > keep) kept = kept.slice(kept.indexOf("\n", kept.length - keep) + 1);
        localStorage.setItem(key, kept);
    } catch (e) {}
});
}  // namespace

void BrowserLog::write(LogLevel level, const std::string& source, const std::string& text) {
    const std::string line = formatLogLine(std::chrono::system_clock::now(), level, source, text);
    // The developer's trace goes to the console only.
    const int keep = level == LogLevel::Debug ? 0 : static_cast<int>(kKeptBytes);
    vs_log_line(static_cast<int>(level), line.c_str(), keep);
}

}  // namespace vs
