/*
 * Derives the Dukarim tables from those of Lumarel by replacing the name, cues, bonus timings and
 * info pages. Whatever is not replaced follows Lumarel, so a change to its tables reaches this
 * game too.
 */
#include "slots/games/dukarim/DukarimTables.h"

#include "slots/engine/PresentationCues.h"
#include "slots/games/lumarel/LumarelTables.h"

namespace vs {

namespace {
constexpr int kTonic = 62;  // D
}  // namespace

// The announcement cues end before the game's timers (5700 ms and 3800 ms);
// the music loops under the free games.
const std::vector<CueInfo>& dukarimCues() {
    static const std::vector<CueInfo> cues = [] {
        std::vector<CueInfo> c = {oneShotCue("SoundDKMBonusStart", 3000, kTonic),
                                  oneShotCue("SoundDKMBonusEnd", 3500, kTonic),
                                  loopCue("SoundDKMBonusGame", 4000, kTonic)};
        addNumberedCues(c, "SoundDKMBonusSlot", 5, 400, 0, kTonic);
        return c;
    }();
    return cues;
}

GameTables makeDukarimTables() {
    GameTables t = makeLumarelTables();
    t.name = "Dukarim";
    setPresentationCues(t, dukarimCues());
    // The cue index rises with the number of symbols, from 0 for two to 3 for five.
    for (int s = 10; s <= 12; ++s) t.combsTimeoutIndexes[static_cast<std::size_t>(s)] = {-1, 0, 1, 2, 3};
    t.waitShowBonusTimeout = 5700;
    t.waitHideBonusTimeout = 3800;
    // Both names have to match entries of dukarimCues.
    t.bonusStartCue = "SoundDKMBonusStart";
    t.bonusEndCue = "SoundDKMBonusEnd";
    t.infoPagesClass = {"DukarimPayTable", "DukarimInfo"};
    return t;
}

// The plain GameRules class is enough here, since the game differs only in its tables and one
// option.
const GameRules& dukarimRules() {
    static const GameRules rules(makeDukarimTables(), [] {
        GameRules::Options o;
        o.bonusStopCue = "DKMBonusSlot";
        return o;
    }());
    return rules;
}

}  // namespace vs
