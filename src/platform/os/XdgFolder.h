#pragma once
// A folder of the user's by the XDG base-directory rules: $<VARIABLE>/<sub>
// when the variable holds an absolute path, else $HOME/<home default>/<sub>
// when HOME is an absolute path to a folder. A relative or empty variable is
// ignored rather than taken from the working folder.

#include <string>

namespace vs {

struct UserFolder {
    std::string path;   // never ends with a separator
    std::string error;  // why there is no folder; empty when path is set
    bool ok() const { return error.empty(); }
};

struct XdgRule {
    const char* variable;     // "XDG_DATA_HOME"
    const char* homeDefault;  // ".local/share", below HOME
    const char* what;         // "data folder", for the errors
};

// The folder for these variable values (nullptr: not set). Creates nothing.
UserFolder resolveXdgFolder(const XdgRule& rule, const char* xdgValue, const char* home, const std::string& sub);

// Makes every missing level of dir, each 0700 whatever the umask; the error,
// empty when dir is a folder now.
std::string makeOwnerFolders(const std::string& dir, const char* what);

}  // namespace vs
