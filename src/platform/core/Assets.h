#pragma once
// Where the carried assets (art, sounds) are found at run time.

#include <string>

namespace vs {

// The source tree's assets folder when it is there (development builds), else
// an "assets" folder beside the executable or in one of its parent folders.
std::string assetRoot();
// assetRoot() + "/art/" + relative; an absolute path is kept as it is.
std::string artPath(const std::string& relative);

}  // namespace vs
