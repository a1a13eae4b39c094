#pragma once
// Where the nine pay lines and their bet tabs stand, in the reel window's
// units (reel c at x = 114c, row r at y = 100r). The SVG drawings of the lines
// were made from the same numbers.

namespace vs::lines {

constexpr int kCount = 9;
constexpr double kWindowW = 556, kWindowH = 300;
constexpr double kDrawX = -10, kDrawW = 576;        // a line drawing reaches out to both tabs
constexpr double kLeftTabX = -39, kRightTabX = 559, kTabW = 36;

constexpr int kRows[kCount][5] = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
                                  {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0}};
// Tabs of lines that start on the same row are spread over that row's height.
constexpr double kLeftY[kCount] = {150, 50, 250, 18, 282, 118, 182, 82, 218};
constexpr double kRightY[kCount] = {150, 50, 250, 18, 282, 118, 182, 218, 82};

constexpr int row(int line, int reel) { return kRows[line - 1][reel]; }
constexpr double reelX(int reel) { return 114.0 * reel; }
constexpr double rowY(int r) { return 100.0 * r; }
constexpr double leftMarkerY(int line) { return kLeftY[line - 1]; }
constexpr double rightMarkerY(int line) { return kRightY[line - 1]; }

}  // namespace vs::lines
