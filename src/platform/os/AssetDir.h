#pragma once
// Where the carried assets (art, sounds, the icon) are found at run time: the
// program's data folder, <prefix>/share/varento-slots beside <prefix>/bin
// where the program runs from, found from the program's own place so that an
// installed copy runs from any prefix; the game at the top of a build tree
// finds the copy the build lays out beside it (art linked from the source
// tree, generated sounds). A developer build also falls back to that copy
// from anywhere; an installed build knows no other place.

#include <string>

namespace vs {

std::string assetRoot();
// assetRoot() + "/art/" + relative; an absolute path is kept as it is.
std::string artPath(const std::string& relative);
// The synthesised sound clips.
std::string soundFolder();
// The game's icon (SVG).
std::string iconPath();

// The folder the running program lies in (with its trailing slash); empty
// when the system cannot tell.
std::string programFolder();

// The data folder beside a program in programFolder: its
// "../share/varento-slots" (installed, programFolder is a bin folder) or its
// "share/varento-slots" (the game at the top of a build tree), whichever
// holds art first, else none (empty).
std::string installedAssetRoot(const std::string& programFolder);

}  // namespace vs
