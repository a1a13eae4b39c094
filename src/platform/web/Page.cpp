#include "platform/web/Page.h"

#include <emscripten.h>

#include <cstdlib>

namespace vs::page {

namespace {
EM_JS(void, vs_page_state, (const char* s), { window.vsState = UTF8ToString(s); });
EM_JS(void, vs_page_notice, (const char* kind, const char* text), {
    if (window.vsShowNotice) window.vsShowNotice(UTF8ToString(kind), UTF8ToString(text));
});
EM_JS(void, vs_page_frame, (double ms), {
    const f = window.vsFrames || (window.vsFrames = []);
    f.push(ms);
    if (f.length > 4096) f.splice(0, f.length - 4096);
});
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
EM_JS(char*, vs_page_time_url, (), {
    const asked = new URLSearchParams(location.search).get("time");
    const url = asked ? asked : "/";
    const size = lengthBytesUTF8(url) + 1;
    const p = _malloc(size);
    stringToUTF8(url, p, size);
    return p;
});
}  // namespace

void setState(const char* state) { vs_page_state(state); }
void showNotice(const char* kind, const std::string& text) { vs_page_notice(kind, text.c_str()); }
void framePresented(double ms) { vs_page_frame(ms); }
void lobbyShown() { vs_page_ready(); }
void saveLine(const std::string& line) { vs_page_save(line.c_str()); }
void storedRecord(const std::string& record) { vs_page_record(record.c_str()); }

std::string timeServerUrl() {
    char* p = vs_page_time_url();
    std::string url(p);
    std::free(p);
    return url;
}

}  // namespace vs::page
