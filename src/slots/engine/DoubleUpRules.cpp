#include "slots/engine/DoubleUpRules.h"

namespace vs::doubleUp {

Guess guess(std::int64_t paid, int denomination, double maxWin, double percentage, int choice,
            const RangeDraw& draw) {
    Guess g;
    // A doubled win the pool could not pay is never offered.
    if (static_cast<double>(paid * denomination * 2) <= maxWin) g.won = draw(1, 100, false) <= percentage / 2.0;
    g.card = (g.won ? choice : 1 - choice) * 2 + draw(0, 1, true);
    return g;
}

}  // namespace vs::doubleUp
