#pragma once
// One gamble of the gamble page: its chances, its outcome under the payout
// pool, the card it shows and the account moves it makes. Pure, so the rules
// can be checked without a page.

#include <cstdint>
#include <functional>
#include <string>

namespace vs {

class Terminal;

namespace gamble {

enum Suit { Diamonds = 0, Hearts = 1, Clubs = 2, Spades = 3 };
enum Colour { Red = 0, Black = 1 };
constexpr int kNone = -1;
inline int colourOf(int suit) { return suit / 2; }

// Win thresholds in percent: a draw r of 1..100 wins when r < the threshold.
struct Chances {
    double colour;
    double suit;
};
Chances chancesFor(std::int64_t stake, int denomination, double percentage);

// A choice: a colour with suit kNone, or a suit with colour kNone.
struct Choice {
    int colour = kNone;
    int suit = kNone;
    bool isSuit() const { return suit != kNone; }
};

// "diamonds", "hearts", "clubs", "spades".
const char* suitName(int suit);
// The suit's name, or "red" / "black".
std::string choiceName(Choice choice);

// What the bank pays out of the pool when a stake wins, in account units:
// one stake on a colour, three on a suit.
std::int64_t gainOf(std::int64_t stake, int denomination, bool suit);
// The largest stake, in whole credits, whose gain the pool covers (0 when it
// covers none); a larger one is lost by rule.
std::int64_t coveredStake(double pool, int denomination, bool suit);

struct Outcome {
    bool won = false;
    bool forcedLoss = false;  // the pool could not cover the gain, or nothing was staked
    int card = 0;             // the suit shown
    std::int64_t newWin = 0;  // the stake after the gamble
};

// Draws an integer from min to max, both included (Common::randRange by default).
using RangeDraw = std::function<int(int, int)>;
Outcome play(std::int64_t stake, int denomination, double pool, double percentage, Choice choice,
             const RangeDraw& draw);

// Moves the account by the outcome: the pool first, the All-In streak when
// the page was opened from the lobby, then the credits; saves the record once.
// Returns the stake after the gamble, cut to what the credits could take when
// the balance stood at its ceiling, so the stake always lies inside the credits.
std::int64_t settle(Terminal& account, std::int64_t stake, Choice choice, const Outcome& outcome, bool fromLobby);

}  // namespace gamble

}  // namespace vs
