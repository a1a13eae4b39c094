#pragma once
// Where the display list reports recoverable faults (unknown class, unknown
// label): the developer log when one is installed, stderr before that.

#include <string>

namespace vs {
void displayLog(const std::string& text);
}  // namespace vs
