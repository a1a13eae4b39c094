#include "slots/games/dukarim/DukarimTables.h"

#include "slots/games/lumarel/LumarelTables.h"

namespace vs {

GameTables makeDukarimTables() {
    GameTables t = makeLumarelTables();
    t.name = "Dukarim";
    t.combsTimeouts = {579, 743, 1718, 4330, 1136, 2591, 3569};
    t.combsSounds = {"Win0", "Win1", "Win2", "Win3", "Ring0", "Ring1", "Ring2"};
    t.ringCueIndexes = {4, 5, 6};
    for (int s = 10; s <= 12; ++s) t.combsTimeoutIndexes[static_cast<std::size_t>(s)] = {-1, 0, 1, 2, 3};
    t.waitShowBonusTimeout = 5700;
    t.waitHideBonusTimeout = 3800;
    t.infoPagesClass = {"DukarimPayTable", "DukarimInfo"};
    return t;
}

const GameRules& dukarimRules() {
    static const GameRules rules(makeDukarimTables(), [] {
        GameRules::Options o;
        o.bonusStopCue = "DKMBonusSlot";
        return o;
    }());
    return rules;
}

}  // namespace vs
