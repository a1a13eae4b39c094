#pragma once
// Return to player of a game computed from its draw rather than simulated:
// the pooled column distributions of every reel, the line pays over all
// symbol tuples, the scatter over the per-reel counts, and the free games as
// a chain over awards. No pool limit; every line played.

#include <functional>
#include <memory>

#include "slots/engine/GameProperties.h"
#include "slots/engine/GameRules.h"

namespace vs {

struct ExactFigures {
    double forcedNoWinShare = 0;      // of paid spins
    double baseRtp = 0;               // paid spins' own wins per stake
    double totalRtp = 0;              // free games included
    double triggerChance = 0;         // free games awarded per paid spin
    double meanFreeGamesPerBonus = 0;
};

// Expected pay of one spin drawn with F free games, in bets per line over all lines.
struct SpinExpectation {
    double win = 0;
    double triggerChance = 0;
};

SpinExpectation expectSpin(const GameRules& rules, int freeGames);

// makeRecord gives a fresh round record of the game; its award rules drive the
// free-games chain.
ExactFigures computeExactRtp(const GameRules& rules,
                             const std::function<std::unique_ptr<GameProperties>()>& makeRecord,
                             double percentage = 95);

}  // namespace vs
