#include "slots/games/varento/VarentoTables.h"

#include "slots/engine/PresentationCues.h"

namespace vs {

namespace {
constexpr int kTonic = 67;  // G
}  // namespace

// The announcement cues end before the game's timers (4700 ms and 9100 ms).
const std::vector<CueInfo>& varentoCues() {
    static const std::vector<CueInfo> cues = {
        oneShotCue("SoundVBonusStart", 4500, kTonic), oneShotCue("SoundVBonusEnd", 6000, kTonic),
        oneShotCue("SoundVBonusSlot", 400, kTonic), oneShotCue("SoundVBonusSlotLast", 600, kTonic)};
    return cues;
}

namespace {
class VarentoRules final : public BonusWildRules {
public:
    VarentoRules() : BonusWildRules(makeVarentoTables(), "VBonusSlot") {}
    std::array<std::string, kMaxReels> stopScrollingSounds(const Screen& screen) const override {
        auto cues = BonusWildRules::stopScrollingSounds(screen);
        // The third bonus reel has its own cue; the first two share one.
        for (auto& c : cues)
            if (!c.empty()) c = c == "VBonusSlot3" ? "VBonusSlotLast" : "VBonusSlot";
        return cues;
    }
    // Fillers and the presentation use the free-games draw and scoring from the
    // first free spin on, not on the paid spin that awards them.
    int shownFreeGames(const GameProperties& record) const override {
        return record.freeGame > 0 ? record.freeGames : 0;
    }
};
}  // namespace

GameTables makeVarentoTables() {
    GameTables t;
    t.name = "Varento";
    t.wildSlotIndex = 8;
    t.bonusSlotIndex = 9;
    t.freeGames = 10;
    t.bonusMulti = 1;
    t.bonusDistribution = 9;
    t.payTable = {
        {0, 0, 5, 20, 100},  {0, 0, 5, 20, 100},  {0, 0, 10, 40, 150},  {0, 0, 10, 40, 150},
        {0, 0, 10, 40, 150}, {0, 5, 15, 75, 250}, {0, 5, 25, 100, 500}, {0, 5, 50, 200, 1000},
        {0, 10, 100, 1000, 5000}, {0, 0, 0, 0, 0},
    };
    t.distributionArray = {20, 20, 15, 15, 15, 8, 7, 6, 6, 7};
    // Each line gives one row, 0 to 2, for each of the five reels; {0, 1, 2, 1, 0} runs down to
    // the middle reel and up again.
    t.payLines = {
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
        {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0},
    };
    t.noWinDivisor = 146;
    setPresentationCues(t, varentoCues());
    // The -1 entries match the zeros of payTable, so the two tables have to change together.
    t.combsTimeoutIndexes = {
        {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3},
        {-1, 0, 1, 2, 3},  {-1, 0, 1, 2, 3},  {-1, 0, 1, 2, 3},  {-1, 0, 1, 2, 3},  {-1, -1, -1, -1, -1},
    };
    t.stopScrollingArray = {1, 4, 7, 10, 13};
    t.scrollingReverseArray = {20, 12, 4, -4, -12, -20};
    t.waitShowBonusTimeout = 4700;
    t.waitHideBonusTimeout = 9100;
    t.bonusStartCue = "SoundVBonusStart";
    t.bonusEndCue = "SoundVBonusEnd";
    t.infoPagesClass = {"VarentoPayTable", "VarentoInfo"};
    // The largest choice, like startLines, equals the number of payLines rows, so removing a line
    // means lowering both.
    t.selectableLines = {1, 3, 5, 7, 9};
    t.startLines = 9;
    return t;
}

const GameRules& varentoRules() {
    static const VarentoRules rules;
    return rules;
}

}  // namespace vs
