/*
 * Applies one rule, kData, through the shared XDG folder code, either to given values or to this
 * process's own environment.
 */
#include "platform/os/DataDir.h"

namespace vs {

namespace {
constexpr XdgRule kData{"XDG_DATA_HOME", ".local/share", "Varento/VarentoSlots", "data folder",
                        "no folder for the game's data: "};
}  // namespace

DataDir resolveDataDir(const char* xdgDataHome, const char* home) { return resolveXdgFolder(kData, xdgDataHome, home); }

DataDir defaultDataDir() { return makeXdgFolder(kData); }

}  // namespace vs
