#include "slots/engine/DoubleUpRules.h"

namespace vs::doubleUp {

Guess guess(std::int64_t paid, int denomination, double maxWin, double percentage, int choice,
            const RangeDraw& draw) {
    Guess g;
    g.won = step(paid, denomination, maxWin, percentage, [&draw] { return draw(1, 100, false); }) == Step::won;
    g.card = (g.won ? choice : 1 - choice) * 2 + draw(0, 1, true);
    return g;
}

}  // namespace vs::doubleUp
