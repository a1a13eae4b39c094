/*
 * One string carries the reason from either failing step, the folder or the opening, into a single
 * warning before false is returned.
 */
#include "platform/os/GameLogFile.h"

#include "platform/os/StateDir.h"

namespace vs {

bool openGameLogFile(Logger& log) {
    const UserFolder dir = defaultStateDir();
    std::string why = dir.error;
    if (dir.ok() && log.openFile(dir.path + "/" + kGameLogFileName, why)) return true;
    log.warning("Logger", "no log file (" + why + "); the log goes to stderr only");
    return false;
}

}  // namespace vs
