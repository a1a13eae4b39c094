#pragma once
// Return to player of a game computed from its draw rather than simulated:
// the pooled column distributions of every reel, the line pays over all
// symbol tuples, the scatter over the per-reel counts, and the free games as
// a chain over awards, summed until what is left of it no longer shows in a
// double. No pool limit.

#include <functional>
#include <memory>
#include <vector>

#include "slots/engine/GameProperties.h"
#include "slots/engine/GameRules.h"

namespace vs {

// Expected outcome of one spin drawn with F free games, in bets per line over
// the lines played.
struct SpinExpectation {
    double win = 0;          // all of it: lines, scatter and screen bonus
    double lineWin = 0;
    double scatterWin = 0;
    double screenBonus = 0;  // a whole-screen pay (the field bonus)
    double triggerChance = 0;
    // Per symbol s and run length n, index s * 5 + n - 1: line wins of that kind
    // per spin, and what they pay per spin.
    std::vector<double> lineHits, linePays;
    // Per scatter count c, index c - 1: chance of exactly c scatters, and its pay.
    std::vector<double> scatterHits, scatterPays;
};

// lines 0: every line of the game.
SpinExpectation expectSpin(const GameRules& rules, int freeGames, int lines = 0);

struct ExactFigures {
    int lines = 0;
    double forcedNoWinShare = 0;  // of paid spins
    // Per paid spin, in total bets.
    double baseRtp = 0;           // paid spins' own wins
    double baseLineRtp = 0;
    double baseScatterRtp = 0;
    double baseScreenBonusRtp = 0;
    double freeGamesRtp = 0;
    double totalRtp = 0;          // free games included
    double triggerChance = 0;     // bonuses per paid spin
    double meanFreeGamesPerBonus = 0;
    double meanBonusWin = 0;           // the free spins' wins of one bonus, in total bets
    double meanRetriggersPerBonus = 0; // awards inside free games
    double retriggeredBonusShare = 0;  // bonuses with at least one award inside
    // The free-games chain: levels (awards) summed and the estimated rest.
    int chainLevels = 0;
    double chainTail = 0;  // estimated share of the total left out
    bool chainConverged = true;
    // The base game per paid spin (forced losses included): hits and return of
    // each symbol and run length, and of each scatter count.
    struct Row {
        int symbol = -1;  // -1: scatter count
        int count = 0;
        double hits = 0;  // per paid spin
        double rtp = 0;   // in total bets per paid spin
    };
    std::vector<Row> baseRows;
};

// makeRecord gives a fresh round record of the game; its award rules drive the
// free-games chain. lines 0: every line of the game.
ExactFigures computeExactRtp(const GameRules& rules,
                             const std::function<std::unique_ptr<GameProperties>()>& makeRecord,
                             double percentage = 95, int lines = 0);

// Where the chain stops: what is left of it is below this share of the total.
inline constexpr double kChainTolerance = 1e-15;

}  // namespace vs
