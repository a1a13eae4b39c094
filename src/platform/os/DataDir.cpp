#include "platform/os/DataDir.h"

#include <cstdlib>

namespace vs {

namespace {
constexpr XdgRule kData{"XDG_DATA_HOME", ".local/share", "data folder"};
constexpr const char* kSub = "Varento/VarentoSlots";
}  // namespace

DataDir resolveDataDir(const char* xdgDataHome, const char* home) {
    return resolveXdgFolder(kData, xdgDataHome, home, kSub);
}

DataDir defaultDataDir() {
    DataDir dir = resolveDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!dir.ok()) {
        dir.error = "no folder for the game's data: " + dir.error;
        return dir;
    }
    if (std::string e = makeOwnerFolders(dir.path, kData.what); !e.empty()) return {{}, e};
    return dir;
}

}  // namespace vs
