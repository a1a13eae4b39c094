#include "platform/os/StateDir.h"

#include <cstdlib>

namespace vs {

namespace {
constexpr XdgRule kState{"XDG_STATE_HOME", ".local/state", "log folder"};
constexpr const char* kSub = "varento-slots";
}  // namespace

UserFolder resolveStateDir(const char* xdgStateHome, const char* home) {
    return resolveXdgFolder(kState, xdgStateHome, home, kSub);
}

UserFolder defaultStateDir() {
    UserFolder dir = resolveStateDir(std::getenv("XDG_STATE_HOME"), std::getenv("HOME"));
    if (!dir.ok()) return dir;
    if (std::string e = makeOwnerFolders(dir.path, kState.what); !e.empty()) return {{}, e};
    return dir;
}

}  // namespace vs
