/*
 * Binds the shared XDG folder rules to the state folder, once for given values and once for the
 * environment.
 */
#include "platform/os/StateDir.h"

namespace vs {

namespace {
constexpr XdgRule kState{"XDG_STATE_HOME", ".local/state", "varento-slots", "log folder", ""};
}  // namespace

UserFolder resolveStateDir(const char* xdgStateHome, const char* home) {
    return resolveXdgFolder(kState, xdgStateHome, home);
}

UserFolder defaultStateDir() { return makeXdgFolder(kState); }

}  // namespace vs
