/*
 * Builds a whole slot game from a small table set and another game's drawings, then packs it into
 * one catalog entry. The record, the page and the art all read the same rules object through
 * pilotRules(), so they agree on symbols, reels and class names. The entry carries pointers to the
 * rules and art functions, while the cue list is built on the spot.
 */
#include "catalog/pilot/PilotGame.h"

#include "slots/engine/PresentationCues.h"
#include "slots/engine/art/SlotPageArt.h"

namespace vs::test {

namespace {

constexpr int kWild = 3;
constexpr int kBonus = 4;

// The name must stay "Sound" plus the bonusStopCue set in pilotRules(), or the stop cues the rules
// name will not be found.
std::vector<CueInfo> pilotCues() {
    std::vector<CueInfo> cues;
    addNumberedCues(cues, "SoundPilotBonusSlot", 5, 300, 0);
    return cues;
}

// Rows are symbols, so kWild = 3 pays {0, 0, 50, 100, 200}; distributionArray and
// combsTimeoutIndexes need the same five entries. A timeout index is -1 exactly where the pay is
// 0.
GameTables pilotTables() {
    GameTables t;
    t.name = "Pilot";
    t.wildSlotIndex = kWild;
    t.bonusSlotIndex = kBonus;
    t.scatterSlotIndex = kBonus;
    t.payTable = {{0, 0, 5, 10, 20}, {0, 0, 10, 20, 40}, {0, 0, 20, 40, 80}, {0, 0, 50, 100, 200}, {0, 0, 2, 5, 10}};
    t.distributionArray = {10, 10, 8, 4, 3};
    t.payLines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}};
    setPresentationCues(t);
    t.combsTimeoutIndexes = {{-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3},
                             {-1, -1, 0, 1, 2}};
    t.stopScrollingArray = {1, 4, 7, 10, 13};
    t.scrollingReverseArray = {20, 12, 4, -4, -12, -20};
    t.infoPagesClass = {"PilotPayTable"};
    t.selectableLines = {1, 3};
    t.startLines = 3;
    t.placed.bonusMessages = false;
    return t;
}

void definePilotArt() {
    // The reference game's drawings in another frame.
    slotart::SlotTheme th = slotart::baseTheme("Pilot", "lumarel");
    th.leftTitle = "TEST";
    th.rightTitle = "FLIGHT";
    slotart::wildDoublesPayTable(th, kWild, kBonus, 0);
    slotart::defineSlotGame(th, pilotRules().tables());
}

}  // namespace

const GameRules& pilotRules() {
    static const GameRules rules(pilotTables(), [] {
        GameRules::Options o;
        o.bonusStopCue = "PilotBonusSlot";
        return o;
    }());
    return rules;
}

// The base is built first, so the screen drawn here replaces whatever slots it had set.
PilotProperties::PilotProperties(SaveHandler saveHandler, RandomContext& rng)
    : GameProperties(std::move(saveHandler), 3, false, rng) {
    slots = pilotRules().getRandomNullSlots(rng);
}

PilotGame::PilotGame(GameClient& holder, GameProperties& record) : SlotGamePage(holder, pilotRules(), record) {}

GameEntry pilotEntry() {
    return slotGameEntry<PilotGame, PilotProperties>(
        {.id = kPilotId, .rating = 1000, .key = "pilot", .rules = &pilotRules, .defineArt = &definePilotArt,
         .tile = {"lobby/game_lumarel.svg", "TEST FLIGHT"}, .cues = pilotCues()});
}

}  // namespace vs::test
