/*
 * Passes the game's state to the web page as window properties, function calls, an event and
 * console lines, and reads the game's options from the page address's query. The functions in
 * vs::page are thin wrappers over the JavaScript bodies above them, and those turn C strings into
 * JavaScript strings before storing or showing them.
 */
#include "platform/web/Page.h"

#include <emscripten.h>

#include <charconv>
#include <cstdlib>

namespace vs::page {

namespace {
EM_JS(void, vs_page_state, (const char* s), { window.vsState = UTF8ToString(s); });
EM_JS(void, vs_page_notice, (const char* kind, const char* text), {
    if (window.vsShowNotice) window.vsShowNotice(UTF8ToString(kind), UTF8ToString(text));
});
// The three lists are pushed and trimmed together, so one index means the same frame in each. The
// 4097th entry pushes out the oldest.
EM_JS(void, vs_page_frame, (double ms, double took, int glide), {
    const keep = (name, v) => {
        const f = window[name] || (window[name] = []);
        f.push(v);
        if (f.length > 4096) f.splice(0, f.length - 4096);
    };
    keep("vsFrames", ms);
    keep("vsFrameCosts", took);
    keep("vsFrameGlides", glide);
});
// The flag is set before the event goes out, so a script that comes too late for the event can
// still read window.vsReady.
EM_JS(void, vs_page_ready, (), {
    window.vsReady = true;
    window.vsFirstLobbyFrameMs = performance.now();
    console.log("vs-ready");
    window.dispatchEvent(new Event("vs-ready"));
});
EM_JS(void, vs_page_save, (const char* line), {
    if (new URLSearchParams(location.search).get("logsaves") === "1") console.log("vs-save\t" + UTF8ToString(line));
});
EM_JS(void, vs_page_record, (const char* record), { window.vsStoredRecord = UTF8ToString(record); });
EM_JS(void, vs_page_notify, (const char* title, const char* text), {
    try {
        if (typeof Notification === "undefined" || Notification.permission !== "granted") return;
        // The fixed tag makes a new notification replace the one before it, so they don't pile up.
        new Notification(UTF8ToString(title), {body: UTF8ToString(text), tag: "varento-slots"});
    } catch (e) {
        console.warn("the system notification could not be shown: " + e);
    }
});
// A malloc'ed copy of the page address's parameter, "" when it has none.
EM_JS(char*, vs_page_param, (const char* name), {
    const v = new URLSearchParams(location.search).get(UTF8ToString(name)) || "";
    const size = lengthBytesUTF8(v) + 1;
    const p = _malloc(size);
    stringToUTF8(v, p, size);
    return p;
});

// Copies the text before freeing the buffer that the JavaScript side allocated. A missing
// parameter and an empty one both come back as "".
std::string param(const char* name) {
    char* p = vs_page_param(name);
    std::string v(p);
    std::free(p);
    return v;
}
}  // namespace

void setState(const char* state) { vs_page_state(state); }
void showNotice(const char* kind, const std::string& text) { vs_page_notice(kind, text.c_str()); }
void framePresented(double ms, double tookMs, bool continuesGlide) { vs_page_frame(ms, tookMs, continuesGlide ? 1 : 0); }
void lobbyShown() { vs_page_ready(); }
void saveLine(const std::string& line) { vs_page_save(line.c_str()); }
void storedRecord(const std::string& record) { vs_page_record(record.c_str()); }

void showSystemNotification(const std::string& title, const std::string& text) {
    vs_page_notify(title.c_str(), text.c_str());
}

std::string timeServerUrl() {
    const std::string asked = param("time");
    return asked.empty() ? "/" : asked;
}

std::optional<std::uint64_t> seed() {
    const std::string text = param("seed");
    std::uint64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be a number that fits 64 bits: "42" gives 42, while "42x" stops before
    // the end, "-1" has a sign an unsigned parse refuses, and 18446744073709551616 is out of
    // range, so these give none.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return v;
}

}  // namespace vs::page
