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
    const char* sub;          // the game's folder below either
    const char* what;         // "data folder", for the errors
    const char* unresolved;   // put before why there is no such folder at all
};

// The folder for these variable values (nullptr: not set). Creates nothing.
UserFolder resolveXdgFolder(const XdgRule& rule, const char* xdgValue, const char* home);

// The folder for this process's environment, made (0700, each missing level)
// when missing; an error when there is none or it cannot be made.
UserFolder makeXdgFolder(const XdgRule& rule);

// Makes every missing level of dir, each 0700 whatever the umask; the error,
// empty when dir is a folder now.
std::string makeOwnerFolders(const std::string& dir, const char* what);

}  // namespace vs
