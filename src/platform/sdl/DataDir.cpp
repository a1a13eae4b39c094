/*
 * Picks the storage folder from a chain of three: SDL's own answer, then an XDG path created here,
 * then the working folder. A step that fails or yields an empty string falls through to the next,
 * so the result is never empty.
 */
#include "platform/sdl/DataDir.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vs {

namespace {
// Stops at one character, so a root path stays "/".
std::string withoutTrailingSeparator(std::string dir) {
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

std::string xdgDataDir() {
    namespace fs = std::filesystem;
    fs::path base;
    // A relative XDG_DATA_HOME is passed over in favour of HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') {
        base = xdg;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = fs::path(home) / ".local" / "share";
    } else {
        return {};
    }
    fs::path dir = base / "VarentoSlots";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) return {};
    return dir.string();
}
}  // namespace

std::string defaultDataDir() {
    if (char* pref = SDL_GetPrefPath("Varento", "VarentoSlots")) {
        std::string dir = pref;
        SDL_free(pref);
        if (!dir.empty()) return withoutTrailingSeparator(dir);
    }
    if (std::string dir = xdgDataDir(); !dir.empty()) return dir;
    return ".";
}

}  // namespace vs
