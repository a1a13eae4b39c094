/*
 * Turns an XdgRule into a folder path and, when asked, makes the folder. resolveXdgFolder only
 * looks at HOME on disk; makeXdgFolder feeds it the environment and hands the path to
 * makeOwnerFolders. Errors travel as text, and an empty one means success.
 */
#include "platform/os/XdgFolder.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vs {

namespace {

bool isAbsolute(const char* path) { return path && path[0] == '/'; }

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "/" becomes the empty string, so the separator added after it is not doubled.
std::string withoutTrailingSeparators(std::string dir) {
    while (!dir.empty() && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

UserFolder resolveXdgFolder(const XdgRule& rule, const char* xdgValue, const char* home) {
    const std::string sub = rule.sub;
    if (isAbsolute(xdgValue)) return {withoutTrailingSeparators(xdgValue) + "/" + sub, {}};
    std::string why;
    // Kept for a HOME error only: when HOME works, the unusable variable goes unmentioned.
    if (xdgValue && *xdgValue)
        why = std::string(rule.variable) + " (" + xdgValue + ") is not an absolute path and ";
    if (!home || !*home) return {{}, why + "HOME is not set"};
    if (!isAbsolute(home)) return {{}, why + "HOME (" + std::string(home) + ") is not an absolute path"};
    if (!isFolder(home)) return {{}, why + "HOME (" + std::string(home) + ") is not a folder"};
    return {withoutTrailingSeparators(home) + "/" + rule.homeDefault + "/" + sub, {}};
}

UserFolder makeXdgFolder(const XdgRule& rule) {
    UserFolder dir = resolveXdgFolder(rule, std::getenv(rule.variable), std::getenv("HOME"));
    if (!dir.ok()) return {{}, rule.unresolved + dir.error};
    if (std::string e = makeOwnerFolders(dir.path, rule.what); !e.empty()) return {{}, e};
    return dir;
}

std::string makeOwnerFolders(const std::string& dir, const char* what) {
    std::vector<std::string> missing;
    // Collects the missing levels from the deepest up, so the next loop walks them backwards: with
    // only /home/u present, /home/u/a/b is listed before /home/u/a but made after it.
    for (std::string p = dir; !p.empty() && !isFolder(p); p = p.substr(0, p.rfind('/'))) missing.push_back(p);
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) {
        if (::mkdir(it->c_str(), 0700) == 0) {
            ::chmod(it->c_str(), 0700);
        } else if (errno != EEXIST) {
            return std::string("cannot make the ") + what + " " + *it + ": " + std::strerror(errno);
        }
        // Also catches a level mkdir reported as existing that is a plain file.
        if (!isFolder(*it)) return std::string("the ") + what + " " + *it + " is not a folder";
    }
    return {};
}

}  // namespace vs
