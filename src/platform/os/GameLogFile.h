#pragma once
// The game's log file: varento-slots.log in its state folder (see StateDir.h),
// kept under 1 MB with two older files beside it. Without a folder the log
// says so in one line and stays on stderr; the game runs on.

#include "platform/core/Logger.h"

namespace vs {

inline constexpr const char* kGameLogFileName = "varento-slots.log";

// Opens the file on log; true when the entries now go there too.
bool openGameLogFile(Logger& log);

}  // namespace vs
