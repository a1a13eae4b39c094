#pragma once
// How big a round's win is against the round's total bet: the level of the
// big-win moment that follows its presentation.

#include <cstdint>
#include <vector>

namespace vs {

enum class BigWinLevel : int {
    none = 0,
    big = 1,    // "BIG WIN"
    super = 2,  // "SUPER WIN"
    mega = 3,   // "MEGA WIN"
};

// The highest level whose multiple of totalBet the win reaches; multiples are
// ascending, one per level from big up. None without a bet or a win.
BigWinLevel bigWinLevel(std::int64_t win, std::int64_t totalBet, const std::vector<int>& multiples);

}  // namespace vs
