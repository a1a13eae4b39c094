#pragma once
// Values for the app's two random sources that make its own draws come out as
// a test or a scenario chose them: the screen a spin lands on, the card a
// gamble shows, the order of the card-pick bonus. Each is worked out from the
// draw code itself and played back through it before it is handed out, so
// values that would not give the choice are never queued.
//
// Shared by the page tests and the scenario tool.

#include <cstdint>
#include <string>
#include <vector>

#include "lobby/GambleBonusRules.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/Screen.h"

namespace vs {
class ScriptedRandom;
}

namespace vs::chosen {

struct Draws {
    std::vector<double> pooled;  // Common::rand(false), in order
    std::vector<double> direct;  // the platform source behind Common::rand(true), in order
    void append(const Draws& more);
};

// The draws, or why the choice cannot come out.
struct Result {
    Draws draws;
    std::string error;  // empty: draws holds the values
    bool ok() const { return error.empty(); }
};

// The uniform value that makes randRange(min, max) give v.
double rangeValue(int v, int min, int max);

// The game's getRandomSlots(freeGames, pooled source) draws `symbols`, one per
// position (reel x 3 + row).
Result screenDraws(const GameRules& rules, const std::vector<int>& symbols, int freeGames);
Result screenDraws(const GameRules& rules, const Screen& screen, int freeGames);
// A spin, paid or free, lands on `symbols`: its forced no-win draw falls
// outside the share, then the search draws the screen. freeGames is the
// record's count when the spin's result is drawn.
Result spinDraws(const GameRules& rules, const std::vector<int>& symbols, int freeGames);
Result spinDraws(const GameRules& rules, const Screen& screen, int freeGames);
// The next paid spin falls in the forced no-win share.
Draws forcedNoWin();

// A double-up guess of `choice` (doubleUp::Choice) shows `card` (doubleUp::Card).
Result doubleUpDraws(std::int64_t paid, int denomination, double maxWin, double percentage, int choice,
                     int card);
// A choice on the gamble page shows the card of `suit` (gamble::Suit).
Result gambleDraws(std::int64_t stake, int denomination, double pool, double percentage, gamble::Choice choice,
                   int suit);
// Common::shuffleIndexes(order.size()) gives `order`, a permutation of 0 to n - 1.
Result shuffleDraws(const std::vector<int>& order);

// Queues the draws in the app's sources: the pooled ones through Common, the
// direct ones in `direct`, the source installed behind Common::rand(true).
void queue(const Draws& draws, ScriptedRandom& direct);

}  // namespace vs::chosen
