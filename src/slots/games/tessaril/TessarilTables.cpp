/*
 * Supplies the game's tables, its cues and one shared rules object. Because that object is const,
 * everything that changes during a bonus lives in the round record: applyTrigger sets the
 * multiplier and restarts the free games, startFreeSpin counts them in freeGamesTotal, and
 * endBonus clears that total. The total, not freeGames, decides whether a spin is shown as a free
 * one, as freeGames is already set on the spin that awards the bonus.
 */
#include "slots/games/tessaril/TessarilTables.h"

#include <cassert>

#include "slots/engine/PresentationCues.h"
#include "slots/games/tessaril/TessarilProperties.h"

namespace vs {

namespace {
constexpr int kTonic = 65;  // F
}  // namespace

// The announcement cues end before the game's timers (5000 ms each); the
// multiplier reveal moves on after 600 ms.
const std::vector<CueInfo>& tessarilCues() {
    static const std::vector<CueInfo> cues = [] {
        std::vector<CueInfo> c = {oneShotCue("SoundTSBonusStart", 4000, kTonic),
                                  oneShotCue("SoundTSBonusEnd", 4000, kTonic),
                                  oneShotCue("SoundTSBonusWin", 600, kTonic)};
        addNumberedCues(c, "SoundTSBonusSlot", 3, 400, 0, kTonic);
        c.push_back(oneShotCue("SoundTSBonus", 2000, kTonic));
        return c;
    }();
    return cues;
}

namespace {

TessarilProperties& asTessaril(GameProperties& record) {
    auto* t = dynamic_cast<TessarilProperties*>(&record);
    assert(t && "the Tessaril rules run on a Tessaril record");
    return *t;
}
const TessarilProperties& asTessaril(const GameProperties& record) {
    // Casts const away only to share the checked cast above; the result is const again, so callers
    // cannot write through it.
    return asTessaril(const_cast<GameProperties&>(record));
}

class TessarilRules final : public BonusWildRules {
public:
    TessarilRules() : BonusWildRules(makeTessarilTables(), "TSBonusSlot") {}

    int freeSpinFactor(const GameProperties& record) const override {
        return asTessaril(record).freeGamesMulti;
    }
    // The awarding spin itself is still paid at the multiplier it was drawn with.
    int showMultiplier(const GameProperties& record) const override {
        const auto& t = asTessaril(record);
        if (t.freeGamesTotal <= 0) return 1;
        // Once applyTrigger has raised the multiplier from 2 to 3 for a second award, the awarding
        // screen takes one off and still shows 2.
        return awards(toScreen(record.slots)) ? t.freeGamesMulti - 1 : t.freeGamesMulti;
    }
    bool applyTrigger(GameProperties& record, const Screen& screen) const override {
        if (!awards(screen)) return false;
        auto& t = asTessaril(record);
        // Reads freeGames before it is refilled below: zero means a first award and gives 2, while
        // anything above means a running bonus, so further awards give 3, then 4.
        t.freeGamesMulti = t.freeGames > 0 ? t.freeGamesMulti + 1 : 2;
        t.freeGame = 0;
        t.freeGames = tables_.freeGames;
        return true;
    }
    void startFreeSpin(GameProperties& record) const override {
        BonusWildRules::startFreeSpin(record);
        // A new award does not reset this: one on the fourth free spin leads to 4 + 10 = 14.
        asTessaril(record).freeGamesTotal += 1;
    }
    void endBonus(GameProperties& record) const override {
        BonusWildRules::endBonus(record);
        // From here showMultiplier gives 1 again; freeGamesMulti keeps its last value until the
        // next award.
        asTessaril(record).freeGamesTotal = 0;
    }
    // The spin that awards the bonus is drawn, filled and shown as a base-game
    // spin; the free-games draw and scoring start with the first free spin.
    int shownFreeGames(const GameProperties& record) const override {
        return asTessaril(record).freeGamesTotal > 0 ? record.freeGames : 0;
    }
};

}  // namespace

GameTables makeTessarilTables() {
    GameTables t;
    t.name = "Tessaril";
    t.wildSlotIndex = 8;
    t.bonusSlotIndex = 9;
    t.freeGames = 10;
    t.bonusMulti = 1;  // the multiplier lives in the round record
    t.bonusDistribution = 7;
    // One row per symbol index, one column per run length from one to five; the bonus, index 9,
    // pays nothing.
    t.payTable = {
        {0, 0, 5, 20, 100},  {0, 0, 5, 20, 100},  {0, 0, 5, 25, 150},   {0, 0, 5, 25, 150},
        {0, 0, 10, 40, 200}, {0, 5, 20, 75, 400}, {0, 5, 25, 100, 750}, {0, 5, 50, 200, 2000},
        {0, 10, 100, 1000, 5000}, {0, 0, 0, 0, 0},
    };
    t.distributionArray = {20, 20, 18, 18, 15, 8, 7, 5, 5, 7};
    t.payLines = {
        {1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2},
        {1, 0, 0, 0, 1}, {1, 2, 2, 2, 1}, {0, 0, 1, 2, 2}, {2, 2, 1, 0, 0},
    };
    t.noWinDivisor = 124;
    setPresentationCues(t, tessarilCues());
    // Shaped like payTable, with -1 exactly where that pays 0, so a change to one may need the
    // other.
    t.combsTimeoutIndexes = {
        {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3},
        {-1, 0, 1, 2, 3},  {-1, 0, 1, 2, 3},  {-1, 0, 1, 2, 3},  {-1, 0, 1, 2, 3},  {-1, -1, -1, -1, -1},
    };
    t.stopScrollingArray = {1, 4, 7, 10, 13};
    t.scrollingReverseArray = {20, 12, 4, -4, -12, -20};
    t.waitShowBonusTimeout = 5000;
    t.waitHideBonusTimeout = 5000;
    t.bonusStartCue = "SoundTSBonusStart";
    t.bonusEndCue = "SoundTSBonusEnd";
    t.infoPagesClass = {"TessarilPayTable", "TessarilInfo"};
    t.selectableLines = {1, 3, 5, 7, 9};
    t.startLines = 9;
    return t;
}

const GameRules& tessarilRules() {
    static const TessarilRules rules;
    return rules;
}

}  // namespace vs
