#pragma once
// Rules of the games whose bonus symbol lands on reels 1, 3 and 5 only, never
// pays, and counts as the wild in free games (which reach its extra pool
// entries): three of them award free games; a wild completes a run without
// doubling it; there is no scatter pay. The result of three bonus symbols is
// shown as a bonus action that pays nothing.

#include "slots/engine/GameRules.h"

namespace vs {

class BonusWildRules : public GameRules {
public:
    BonusWildRules(GameTables tables, std::string bonusStopCue);

    bool isNullScreen(const Screen& screen) const override;
    WinList getWinList(const Screen& screen, int lines, int betPerLine, int multiplier,
                       int freeGames) const override;
    int showMultiplier(const GameProperties& record) const override { return 1; }
    int cueIndex(const WinAction& action) const override;
    bool applyTrigger(GameProperties& record, const Screen& screen) const override;

protected:
    static GameRules::Options familyOptions(std::string bonusStopCue);
    bool awards(const Screen& screen) const { return countSymbol(screen, tables_.bonusSlotIndex) == 3; }
};

}  // namespace vs
