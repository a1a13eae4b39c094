/*
 * Grades a win by comparing it with rising multiples of the bet.
 */
#include "slots/engine/BigWinLevel.h"

#include <algorithm>

namespace vs {

BigWinLevel bigWinLevel(std::int64_t win, std::int64_t totalBet, const std::vector<int>& multiples) {
    if (win <= 0 || totalBet <= 0) return BigWinLevel::none;
    int level = 0;
    const int top = std::min(static_cast<int>(multiples.size()), static_cast<int>(BigWinLevel::mega));
    // Later matches overwrite earlier ones: multiples 10, 25, 50 with bet 20 and win 500 give
    // level 2.
    for (int i = 0; i < top; ++i)
        if (win >= totalBet * multiples[static_cast<std::size_t>(i)]) level = i + 1;
    return static_cast<BigWinLevel>(level);
}

}  // namespace vs
