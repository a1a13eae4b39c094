#pragma once
// What the player can do about a store that cannot be read, told from the
// store's reason: a full disk wants space, a lock another copy closed, a
// read-only file or folder its permission back. One line for the start-up
// panel, under the reason itself.

#include <string>

namespace vs {

std::string storeFaultHint(const std::string& reason);

}  // namespace vs
