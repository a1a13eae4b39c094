#pragma once
// A slot game's round record: one per game for the whole run, owned by the
// account, never stored. Only an uncollected win reaches the saved record.

#include <cstdint>
#include <vector>

#include "account/RoundRecord.h"

namespace vs {

class RandomContext;

class GameProperties : public RoundRecord {
public:
    // lines: the record's start lines; fixedLines: reading always gives them and
    // writing is accepted and ignored (the five-line game). The six double-up
    // cards are drawn from rng: the record's own start-up stream in the app.
    GameProperties(SaveHandler saveHandler, int lines, bool fixedLines, RandomContext& rng);

    int gameId = 1;
    int lines() const { return _lines; }
    void setLines(int n) { if (!fixedLines_) _lines = n; }
    int betPerLine = 1;
    int freeGames = 0;
    int freeGame = 0;
    int gamble = 0;
    std::vector<int> slots;          // last result screen, reel * 3 + row
    std::vector<int> gambleIcons;    // last six double-up cards, newest first

    // A free spin is due: free games awarded and not all started.
    bool freeSpinPending() const { return freeGames > freeGame; }

protected:
    int _lines;
    bool fixedLines_;
};

}  // namespace vs
