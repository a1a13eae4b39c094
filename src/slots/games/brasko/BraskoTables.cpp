/*
 * Holds Brasko's tables and the rules that score a screen with them. Three equal symbols pay on a
 * line, all five lines are scored at each bet, and a whole field of symbols 1 to 4 doubles the
 * total. getWin, getWinList and expectedScreenBonus each work out that bonus in their own way, so
 * a change to it has to reach all three.
 */
#include "slots/games/brasko/BraskoTables.h"

#include "slots/engine/PresentationCues.h"

namespace vs {

namespace {

// Stands apart from the cues 0 to 3 that the symbols take from combsTimeoutIndexes.
constexpr int kFieldCue = 5;

class BraskoRules final : public StackedRules {
public:
    BraskoRules() : StackedRules(makeBraskoTables(), stacking()) {}

    // No symbol stands in for another: the first must be repeated on both other reels, or the
    // result is empty and counts as no win.
    LineResult getLineWin(const int* line, int freeGames) const override {
        const int s = line[0];
        if (line[1] != s || line[2] != s) return {};
        return {pay(s, 1), s, 3};
    }

    // Every line, whatever `lines` says; a whole field of 1 to 4 doubles the total.
    int getWin(const Screen& screen, int lines, int freeGames) const override {
        int total = 0;
        int paying = 0;
        for (int l = 0; l < lineCount(); ++l) {
            const int p = linePay(screen, l, freeGames);
            total += p;
            paying += p > 0;
        }
        return fieldBonus(screen, paying) ? total * 2 : total;
    }

    // The field is listed as a separate win worth the five lines again, so the actions add up to
    // totalWin. A field of symbol 1 at bet 2 gives five lines of 80 and a field win of 400, and
    // getWin's 400 times 2 is the same 800.
    WinList getWinList(const Screen& screen, int lines, int betPerLine, int multiplier,
                       int freeGames) const override {
        WinList list;
        int paying = 0;
        for (int l = 0; l < lineCount(); ++l) {
            const LineResult r = lineWinOf(screen, l, freeGames);
            if (r.pay <= 0) continue;
            ++paying;
            list.actions.push_back({WinType::line, l + 1, static_cast<std::int64_t>(r.pay) * betPerLine, r.symbol, r.count});
            // Lines may share a cell; setting it twice does no harm.
            for (int k = 0; k < 3; ++k) list.labels[static_cast<std::size_t>(position(l, k))] = 1;
        }
        if (fieldBonus(screen, paying)) {
            const int s = screen[0];
            list.actions.push_back({WinType::field, -1, static_cast<std::int64_t>(betPerLine) * 5 * pay(s, 1), s, 9});
        }
        list.totalWin = static_cast<std::int64_t>(getWin(screen, lines, freeGames)) * betPerLine;
        return list;
    }

    int showMultiplier(const GameProperties&) const override { return 1; }

    int cueIndex(const WinAction& action) const override {
        if (action.type == WinType::field) return kFieldCue;
        return tables_.combsTimeoutIndexes[static_cast<std::size_t>(action.slot)][0];
    }
    int ringCueIndex(const WinAction& action) const override {
        if (action.type == WinType::field) return -1;
        return StackedRules::ringCueIndex(action);
    }

    // The mean extra pay of the field bonus, in units of the line bet. For each symbol the chances
    // of a full column are multiplied over the reels, which takes the reels as independent: 0.1 on
    // each of three reels gives 0.001, times 5 * 40 makes 0.2.
    double expectedScreenBonus(const std::vector<std::vector<ColumnChance>>& reels) const override {
        double e = 0;
        for (int s = 1; s <= 4; ++s) {
            double p = 1;
            for (const auto& reel : reels) {
                double ps = 0;
                for (const auto& c : reel)
                    if (c.column[0] == s && c.column[1] == s && c.column[2] == s) ps += c.p;
                p *= ps;
            }
            e += p * 5 * pay(s, 1);  // the doubled half of five paying lines
        }
        return e;
    }

private:
    // Five paying lines prove a whole field: the three rows are each of one symbol, and a diagonal
    // crosses them all. Any cell then names the symbol, so screen[0] will do.
    static bool fieldBonus(const Screen& screen, int payingLines) {
        return payingLines == 5 && screen[0] >= 1 && screen[0] <= 4;
    }
    // Static, because the constructor calls it before the object is built. The weights and the
    // threshold are given as pointers to members, so their values stay in makeBraskoTables.
    static Stacking stacking() {
        Stacking st;
        st.extraWeights = &GameTables::prevalentDistributionArray;
        st.threshold = &GameTables::prevalencePercentage;
        st.thresholdInclusive = false;
        st.oncePerColumn = {6, 7};
        return st;
    }
};

}  // namespace

// The pays, both weight lists and combsTimeoutIndexes are indexed by symbol and must keep the same
// length, eight, which is also BraskoGame::kSymbols.
GameTables makeBraskoTables() {
    GameTables t;
    t.name = "Brasko";
    t.reels = 3;
    // One pay per symbol (three on a line), held in column 0.
    t.payTable = {{5}, {40}, {40}, {40}, {40}, {60}, {200}, {750}};
    // The row taken on each reel: three straight lines, then two diagonals. The field bonus relies
    // on this set and on its count of five.
    t.payLines = {{1, 1, 1}, {0, 0, 0}, {2, 2, 2}, {0, 1, 2}, {2, 1, 0}};
    t.distributionArray = {3, 5, 5, 5, 5, 4, 3, 2};
    t.prevalentDistributionArray = {2, 40, 40, 40, 40, 2, 0, 0};
    t.prevalencePercentage = 100;
    t.noWinDivisor = 121;
    // Comes before Brasko's own values below, so that those have the last word.
    setPresentationCues(t);
    t.combsTimeoutIndexes = {{0}, {1}, {1}, {1}, {1}, {2}, {2}, {3}};
    t.stopScrollingArray = {1, 4, 7, 10, 13};
    t.scrollingReverseArray = {20, 12, 4, -4, -12, -20};
    t.scrollStepY = 48;
    t.slotDeltaX = 21;
    t.slotWidth = 124;
    t.slotHeight = 96;
    t.infoPagesClass = {"BraskoPayTable"};
    t.selectableLines = {5};
    t.startLines = 5;
    t.placed = {.lineTexts = false, .lineBetMarkers = false, .bonusMessages = false};
    return t;
}

// One shared object, built on the first call.
const GameRules& braskoRules() {
    static const BraskoRules rules;
    return rules;
}

}  // namespace vs
