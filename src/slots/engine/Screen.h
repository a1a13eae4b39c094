#pragma once
// A result screen: symbol indexes at reel * 3 + row, reels from the left,
// row 0 on top. Fifteen entries hold the largest (five-reel) screen; a
// three-reel game uses the first nine.

#include <array>
#include <span>

namespace vs {

inline constexpr int kRows = 3;
inline constexpr int kMaxReels = 5;
inline constexpr int kMaxPositions = kMaxReels * kRows;

using Screen = std::array<int, kMaxPositions>;
using Column = std::array<int, kRows>;
using SymbolList = std::span<const int>;

// One pay line's outcome: pay in bets per line, the symbol it is paid as
// (-1: none) and the run length.
struct LineResult {
    int pay = 0;
    int symbol = -1;
    int count = 0;
    bool operator==(const LineResult&) const = default;
};

}  // namespace vs
