#pragma once
// Tells the player why the game did not start: on the log (stderr and the log
// file), and in a message box when a display can show one (without a display
// it returns at once).

#include <string>

#include "platform/core/LogSink.h"

namespace vs {

void reportStartupError(LogSink& log, const std::string& why);

}  // namespace vs
