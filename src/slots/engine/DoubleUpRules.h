#pragma once
// One guess of the in-game double-up, without a page: whether it wins under
// the payout pool and the card it shows. Pure, so its draws can be worked
// out and checked without a page.

#include <cstdint>
#include <functional>

namespace vs::doubleUp {

// The choices: red or black.
enum Choice { Red = 0, Black = 1 };
// The card shown, by the gamble clip's face frames: two red, then two black.
enum Card { Hearts = 0, Diamonds = 1, Clubs = 2, Spades = 3 };
inline int colourOf(int card) { return card / 2; }

struct Guess {
    bool won = false;
    int card = Hearts;
};

enum class Step { won, lost, poolRefused };

// Whether the pool could pay the doubled win: a guess on a win it could not
// pay is lost by rule.
inline bool poolCovers(std::int64_t paid, int denomination, double maxWin) {
    return static_cast<double>(paid * denomination * 2) <= maxWin;
}
// The largest win, in display credits, whose guess the pool covers (0 when none).
std::int64_t coveredWin(int denomination, double maxWin);

// The chance of one guess, as the game and the par-sheet simulation draw it:
// a doubled win the pool could not pay is lost without a draw; otherwise a
// pooled draw of 1 to 100 (drawPooled) wins up to percentage / 2.
template <class PooledDraw>
Step step(std::int64_t paid, int denomination, double maxWin, double percentage, PooledDraw&& drawPooled) {
    if (!poolCovers(paid, denomination, maxWin)) return Step::poolRefused;
    return drawPooled() <= percentage / 2.0 ? Step::won : Step::lost;
}

// Draws an integer from min to max, both included, from the direct source
// (direct true) or the pooled one.
using RangeDraw = std::function<int(int min, int max, bool direct)>;

// The chance is a pooled draw of 1 to 100 that wins up to percentage / 2, made
// only when the pool could pay the doubled win; the card, a direct draw, has
// the picked colour on a win and the other colour on a loss.
Guess guess(std::int64_t paid, int denomination, double maxWin, double percentage, int choice,
            const RangeDraw& draw);

}  // namespace vs::doubleUp
