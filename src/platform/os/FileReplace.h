#pragma once
// Replacing a small file whole: the new contents go to a file beside it,
// reach the disk, and take its name in one rename, so a crash at any moment
// leaves the old contents or the new ones, never a mix.

#include <string>

namespace vs {

// Writes text as path (made 0600, its folders made when missing). False,
// with error set, when it could not; the old file is then left as it was.
bool replaceFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace vs
