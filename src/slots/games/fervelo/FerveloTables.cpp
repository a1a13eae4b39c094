/*
 * Holds the numbers of the Fervelo game and its line rule on top of the shared stacked rules. The
 * constructor passes the tables to the base along with stacking options that point at two of their
 * fields, and ferveloRules gives out one shared instance. Pays, weights and cues are all indexed
 * by symbol, so a new symbol needs an entry in each.
 */
#include "slots/games/fervelo/FerveloTables.h"

#include "slots/engine/PresentationCues.h"

namespace vs {

namespace {

class FerveloRules final : public StackedRules {
public:
    FerveloRules() : StackedRules(makeFerveloTables(), stacking()) {}

    // A run of the first symbol, no substitution; a scatter never starts a line.
    LineResult getLineWin(const int* line, int freeGames) const override {
        // The run counts from the first reel and ends at the first other symbol: 2 2 2 5 2 is
        // three of symbol 2 and pays 20. A run too short to pay still returns its symbol and
        // count, with a pay of 0.
        const int s = line[0];
        if (s == scatter()) return {0, s, 1};
        int n = 1;
        while (n < tables_.reels && line[n] == s) ++n;
        return {pay(s, n), s, n};
    }

protected:
    int lineLabel(int count) const override { return count == 5 ? 2 : 1; }

private:
    static Stacking stacking() {
        Stacking st;
        st.extraWeights = &GameTables::topSlotsDistributionArray;
        st.threshold = &GameTables::randTopSlot;
        st.thresholdInclusive = true;
        st.symbolsFromDirect = true;
        st.stackOnlyWhenPooled = true;
        st.oncePerColumn = {6, 7};
        return st;
    }
};

}  // namespace

GameTables makeFerveloTables() {
    GameTables t;
    t.name = "Fervelo";
    t.scatterSlotIndex = 7;
    t.payTable = {
        {0, 5, 20, 50, 200},  {0, 0, 20, 50, 200},  {0, 0, 20, 50, 200},    {0, 0, 20, 50, 200},
        {0, 0, 50, 200, 500}, {0, 0, 50, 200, 500}, {0, 0, 100, 1000, 5000}, {0, 0, 2, 10, 50},
    };
    t.payLines = {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {2, 2, 2, 2, 2}, {0, 1, 2, 1, 0}, {2, 1, 0, 1, 2}};
    t.distributionArray = {8, 8, 8, 8, 6, 6, 6, 4};
    t.topSlotsDistributionArray = {70, 70, 70, 70, 50, 50, 50, 50};
    t.randTopSlot = 100;
    t.noWinDivisor = 113;
    setPresentationCues(t);
    // -1 stands exactly where the pay table has 0, so the two tables have to be changed together.
    t.combsTimeoutIndexes = {
        {-1, 0, 1, 2, 3},  {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3},
        {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3},
    };
    t.stopScrollingArray = {1, 4, 7, 10, 13};
    t.scrollingReverseArray = {20, 12, 4, -4, -12, -20};
    t.infoPagesClass = {"FerveloPayTable", "FerveloInfo"};
    t.selectableLines = {5};
    t.startLines = 5;
    t.fixedLines = true;
    t.placed.lineTexts = false;
    t.placed.bonusMessages = false;
    return t;
}

const GameRules& ferveloRules() {
    static const FerveloRules rules;
    return rules;
}

}  // namespace vs
