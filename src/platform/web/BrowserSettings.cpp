/*
 * Keeps settings as strings in the page's local storage, under prefixed keys. Values cross from
 * the script as allocated UTF-8 copies, and storage errors come back as a missing value or a
 * failed store, not as exceptions.
 */
#include "platform/web/BrowserSettings.h"

#include <emscripten.h>

#include <cstdlib>

namespace vs {

namespace {
// A malloc'ed copy of the value, or null when there is none.
EM_JS(char*, vs_settings_get, (const char* key), {
    let v = null;
    try { v = localStorage.getItem(UTF8ToString(key)); } catch (e) {}
    if (v === null) return 0;
    const size = lengthBytesUTF8(v) + 1;
    const p = _malloc(size);
    stringToUTF8(v, p, size);
    return p;
});
// 1 when stored.
EM_JS(int, vs_settings_set, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; } catch (e) { return 0; }
});

std::string keyOf(const std::string& name) { return "varento-slots." + name; }
}  // namespace

std::optional<std::string> BrowserSettings::get(const std::string& name) const {
    char* v = vs_settings_get(keyOf(name).c_str());
    // Null means no stored value; a stored empty string arrives as an allocated "" and is returned
    // as a value.
    if (!v) return std::nullopt;
    std::string value(v);
    // The script allocated this copy with malloc, so it is released here once the string has its
    // own.
    std::free(v);
    return value;
}

void BrowserSettings::set(const std::string& name, const std::string& value) {
    if (!vs_settings_set(keyOf(name).c_str(), value.c_str()))
        log_.warning("Settings", "the browser keeps no settings here; " + name + " holds for this visit only");
}

}  // namespace vs
