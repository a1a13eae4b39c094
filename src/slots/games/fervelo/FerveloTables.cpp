#include "slots/games/fervelo/FerveloTables.h"

namespace vs {

namespace {

class FerveloRules final : public StackedRules {
public:
    FerveloRules() : StackedRules(makeFerveloTables(), stacking()) {}

    // A run of the first symbol, no substitution; a scatter never starts a line.
    LineResult getLineWin(const int* line, int freeGames) const override {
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
        st.extraWeights = {70, 70, 70, 70, 50, 50, 50, 50};
        st.threshold = 100;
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
    t.combsTimeouts = {579, 743, 1718, 4330, 1136, 2591, 3569};
    t.combsSounds = {"Win0", "Win1", "Win2", "Win3", "Ring0", "Ring1", "Ring2"};
    t.combsTimeoutIndexes = {
        {-1, 0, 1, 2, 3},  {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3},
        {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3}, {-1, -1, 1, 2, 3},
    };
    t.ringCueIndexes = {4, 5, 6};
    t.stopScrollingArray = {1, 4, 7, 10, 13};
    t.scrollingReverseArray = {20, 12, 4, -4, -12, -20};
    t.infoPagesClass = {"FerveloPayTable", "FerveloInfo"};
    t.selectableLines = {5};
    t.startLines = 5;
    t.fixedLines = true;
    return t;
}

const GameRules& ferveloRules() {
    static const FerveloRules rules;
    return rules;
}

}  // namespace vs
