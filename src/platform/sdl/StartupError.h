#pragma once
// Tells the player why the game did not start: on stderr, and in a message
// box when a display can show one (without a display it returns at once).

#include <string>

namespace vs {

void reportStartupError(const std::string& why);

}  // namespace vs
