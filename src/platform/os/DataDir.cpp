#include "platform/os/DataDir.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vs {

namespace {

constexpr const char* kOrganisation = "Varento";
constexpr const char* kApp = "VarentoSlots";

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string withoutTrailingSeparators(std::string dir) {
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string under(const std::string& base) {
    return withoutTrailingSeparators(base) + "/" + kOrganisation + "/" + kApp;
}

// Makes every missing level of dir, each 0700 whatever the umask.
std::string makeFolders(const std::string& dir) {
    std::vector<std::string> missing;
    for (std::string p = dir; !p.empty() && !isFolder(p); p = p.substr(0, p.rfind('/'))) missing.push_back(p);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) == 0) {
            ::chmod(it->c_str(), 0700);
        } else if (errno != EEXIST) {
            return "cannot make the data folder " + *it + ": " + std::strerror(errno);
        }
        if (!isFolder(*it)) return "the data folder " + *it + " is not a folder";
    }
    return {};
}

}  // namespace

DataDir resolveDataDir(const char* xdgDataHome, const char* home) {
    // A relative or empty XDG_DATA_HOME is to be ignored, not taken from the
    // working folder.
    if (isAbsolute(xdgDataHome)) return {under(xdgDataHome), {}};
    std::string why;
    if (xdgDataHome && *xdgDataHome)
        why = "XDG_DATA_HOME (" + std::string(xdgDataHome) + ") is not an absolute path and ";
    if (!home || !*home) return {{}, why + "HOME is not set"};
    if (!isAbsolute(home)) return {{}, why + "HOME (" + std::string(home) + ") is not an absolute path"};
    if (!isFolder(home)) return {{}, why + "HOME (" + std::string(home) + ") is not a folder"};
    return {under(withoutTrailingSeparators(home) + "/.local/share"), {}};
}

DataDir defaultDataDir() {
    DataDir dir = resolveDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!dir.ok()) {
        dir.error = "no folder for the game's data: " + dir.error;
        return dir;
    }
    if (std::string e = makeFolders(dir.path); !e.empty()) return {{}, e};
    return dir;
}

}  // namespace vs
