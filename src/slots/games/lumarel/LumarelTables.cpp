/*
 * Holds the numbers that define the game: pays, symbol distribution, lines, scrolling, timings and
 * cues. makeLumarelTables() builds a fresh set on each call, and the art code calls it too, while
 * lumarelRules() and lumarelCues() each build one object on first use and then hand out references
 * to it.
 */
#include "slots/games/lumarel/LumarelTables.h"

#include "slots/engine/PresentationCues.h"

namespace vs {

// The announcement cues end before the game's announcement timers (3100 ms
// shown, 5700 ms hidden), so that the next step starts in silence.
const std::vector<CueInfo>& lumarelCues() {
    // A local static is built once, even with several threads, so the returned reference stays
    // valid until the program ends.
    static const std::vector<CueInfo> cues = [] {
        std::vector<CueInfo> c = {oneShotCue("SoundLMBonusStart", 3000), oneShotCue("SoundLMBonusEnd", 4000)};
        addNumberedCues(c, "SoundLMBonusSlot", 5, 400, 0);
        c.push_back(presentationCue("SoundLMSlot10", 2478));
        c.push_back(presentationCue("SoundLMSlot11", 2242));
        return c;
    }();
    return cues;
}

GameTables makeLumarelTables() {
    GameTables t;
    t.name = "Lumarel";
    t.reels = 5;
    t.wildSlotIndex = 11;
    t.bonusSlotIndex = 12;
    t.scatterSlotIndex = 12;
    t.freeGames = 15;
    t.bonusMulti = 3;
    t.bonusSlotAdd = 10;
    // One row per symbol, with the pay for n of a kind in column n - 1: symbol 0 pays 2 for two
    // and 100 for five. A 0 means no pay, and the pay table page leaves such counts out.
    t.payTable = {
        {0, 2, 5, 25, 100},  {0, 0, 5, 25, 100},   {0, 0, 5, 25, 100},     {0, 0, 5, 25, 100},
        {0, 0, 10, 50, 125}, {0, 0, 10, 50, 125},  {0, 0, 15, 75, 250},    {0, 0, 15, 75, 250},
        {0, 0, 20, 100, 400}, {0, 2, 25, 125, 750}, {0, 2, 25, 125, 750}, {0, 10, 250, 2500, 9000},
        {0, 2, 5, 20, 500},
    };
    t.distributionArray = {40, 40, 40, 40, 30, 30, 25, 25, 22, 16, 16, 12, 9};
    t.payLines = {
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
        {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0},
    };
    t.noWinDivisor = 131;
    setPresentationCues(t, lumarelCues());
    // Rows and columns match payTable, and -1 stands exactly where that table has 0: in the first
    // column throughout and in the second for symbols 1 to 8. A count that starts or stops paying
    // needs a change in both.
    t.combsTimeoutIndexes = {
        {-1, 0, 1, 2, 3},  {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3},
        {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, 0, 1, 2, 3},
        {-1, 0, 4, 4, 4},  {-1, 1, 5, 5, 5},  {-1, 0, 1, 2, 3},
    };
    t.stopScrollingArray = {1, 4, 7, 10, 13};
    t.scrollingReverseArray = {20, 12, 4, -4, -12, -20};
    t.scrollStepY = 50;
    t.slotDeltaX = 14;
    t.slotWidth = 100;
    t.slotHeight = 100;
    t.takeVolume = 9;
    t.waitShowBonusTimeout = 3100;
    t.waitHideBonusTimeout = 5700;
    t.bonusStartCue = "SoundLMBonusStart";
    t.bonusEndCue = "SoundLMBonusEnd";
    t.waitContinueGambleTimeout = 600;
    t.gambleAnnimationTotalFrames = 12;
    t.infoPageAnimationTotalFrames = 12;
    t.infoPagesClass = {"LumarelPayTable", "LumarelInfo"};
    t.selectableLines = {1, 3, 5, 7, 9};
    t.startLines = 9;
    return t;
}

const GameRules& lumarelRules() {
    static const GameRules rules(makeLumarelTables(), [] {
        GameRules::Options o;
        o.bonusStopCue = "LMBonusSlot";
        return o;
    }());
    return rules;
}

}  // namespace vs
