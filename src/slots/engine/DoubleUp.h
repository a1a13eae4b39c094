#pragma once
// One guess of the double-up on an unpaid win, as the game's gamble and the
// par-sheet simulation both draw it.

#include <cstdint>

#include "slots/engine/RandomContext.h"

namespace vs {

enum class DoubleUpStep { won, lost, poolRefused };

// A doubled win the pool could not pay is lost without a draw; otherwise a
// pooled draw from 1 to 100 wins when it is at most percentage / 2.
inline DoubleUpStep drawDoubleUpStep(std::int64_t paid, double maxWin, double percentage,
                                     int denomination, RandomContext& rng) {
    if (static_cast<double>(paid * denomination * 2) > maxWin) return DoubleUpStep::poolRefused;
    const int r = rng.randRange(1, 100, false);
    return r <= percentage / 2.0 ? DoubleUpStep::won : DoubleUpStep::lost;
}

}  // namespace vs
