/*
 * Inverts the pool check to find the largest guessable win, and plays out one guess with its card.
 */
#include "slots/engine/DoubleUpRules.h"

#include <cmath>
#include <limits>

namespace vs::doubleUp {

std::int64_t coveredWin(int denomination, double maxWin) {
    if (!(maxWin >= 0) || denomination <= 0) return 0;
    // An infinite pool covers any win, so the upward walk below would not stop.
    if (std::isinf(maxWin)) return std::numeric_limits<std::int64_t>::max();
    // The division is only an estimate; the walks settle it against poolCovers itself.
    std::int64_t w = static_cast<std::int64_t>(std::floor(maxWin / (2.0 * denomination)));
    while (w > 0 && !poolCovers(w, denomination, maxWin)) --w;
    while (poolCovers(w + 1, denomination, maxWin)) ++w;
    return w;
}

Guess guess(std::int64_t paid, int denomination, double maxWin, double percentage, int choice,
            const RangeDraw& draw) {
    Guess g;
    g.won = step(paid, denomination, maxWin, percentage, [&draw] { return draw(1, 100, false); }) == Step::won;
    // Picking 1 and losing gives 0 * 2 plus 0 or 1: a red card.
    g.card = (g.won ? choice : 1 - choice) * 2 + draw(0, 1, true);
    return g;
}

}  // namespace vs::doubleUp
