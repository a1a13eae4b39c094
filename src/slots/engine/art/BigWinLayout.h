#pragma once
// Where the big-win overlay draws, in game-screen units (640 x 480): the
// band between the top bar and the console, the plaque in its middle and the
// coins that fall behind the plaque. The art and the page's driver of it
// both read these numbers.

#include <string>

namespace vs::bigwin {

inline constexpr const char* kClass = "BigWinOverlay";
inline constexpr double kTop = 70, kHeight = 300, kWidth = 640;
inline constexpr double kPanelX = 320, kPanelY = 218;  // the plaque's centre
inline constexpr double kPanelW = 440, kPanelH = 170;
inline constexpr int kCoins = 14;
inline constexpr double kCoinSize = 34;
inline constexpr int kCoinFrames = 6;  // a turn of the coin

inline std::string coinName(int i) { return "coin_" + std::to_string(i); }

}  // namespace vs::bigwin
