#pragma once
// Draw of the games whose reels favour one symbol: each column first picks a
// stacked symbol from the pool, which then gets an extra weight for the three
// draws of that column. Only symbols that may stand once per column are ever
// redrawn, so the other symbols can fill a whole column.

#include <cstdint>
#include <vector>

#include "slots/engine/GameRules.h"

namespace vs {

class StackedRules : public GameRules {
public:
    struct Stacking {
        // The table of the game that holds the stacked symbol's extra weight,
        // per symbol, and the one that holds the percentage for a column to
        // get a stacked symbol.
        std::vector<int> GameTables::*extraWeights = nullptr;
        int GameTables::*threshold = nullptr;
        bool thresholdInclusive = false;   // r <= threshold rather than r < threshold
        bool symbolsFromDirect = false;    // the three symbols always use the direct source
        bool stackOnlyWhenPooled = false;  // a column drawn on the direct source ignores its stack
        std::vector<int> oncePerColumn;    // symbols never repeated within a column
    };

    StackedRules(GameTables tables, Stacking stacking);

    const std::vector<int>& slotsDistribution() const { return pool_; }
    const Stacking& columnStacking() const { return stacking_; }
    const std::vector<int>& extraWeights() const { return tables_.*stacking_.extraWeights; }
    int threshold() const { return tables_.*stacking_.threshold; }

    // The filler and hidden-symbol draw: base weights, no stacked symbol.
    int getRandomSlot(RandomContext& rng, SymbolList exclusion, int reel, int freeGames,
                      bool direct = true) const override {
        return drawSymbol(rng, exclusion, -1, direct);
    }
    void getRandomColumn(RandomContext& rng, int reel, int freeGames, bool direct,
                         int* out) const override;
    std::vector<ColumnChance> columnDistribution(int reel, int freeGames) const override;

    // One symbol with `stacked` (-1: none) holding its extra weight.
    int drawSymbol(RandomContext& rng, SymbolList exclusion, int stacked, bool direct) const {
        return drawSymbolWith([&rng, direct] { return rng.rand(direct); }, exclusion, stacked);
    }

private:
    template <class ColumnUniform, class SymbolUniform>
    void drawColumn(ColumnUniform&& columnUniform, SymbolUniform&& symbolUniform, bool direct, int* out) const;

    // The same from any uniform source in [0, 1): d = randRange(0, base - 1 + extra).
    template <class Uniform>
    int drawSymbolWith(Uniform&& uniform, SymbolList exclusion, int stacked) const {
        const int base = static_cast<int>(pool_.size());
        const int extra = stacked < 0 ? 0 : extraWeights()[static_cast<std::size_t>(stacked)];
        int s = 0;
        for (int tries = 0; tries < kMaxRejections; ++tries) {
            const int d = static_cast<int>(uniform() * (base + extra));
            s = d >= base ? stacked : pool_[static_cast<std::size_t>(d)];
            if (!rejected(s, exclusion)) return s;
        }
        // A degenerate source (a scripted test source) could reject for ever.
        for (int i = 0; i < base; ++i)
            if (!rejected(pool_[static_cast<std::size_t>(i)], exclusion)) return pool_[static_cast<std::size_t>(i)];
        return s;
    }

    // The column from a simulation's generator: the same values as drawColumn.
    void drawColumnFrom(Xoshiro256StarStar& g, bool direct, int* out) const;

    static constexpr int kMaxRejections = 64;
    bool rejected(int s, SymbolList exclusion) const {
        if (!oncePerColumn_[static_cast<std::size_t>(s)]) return false;
        for (int e : exclusion)
            if (e == s) return true;
        return false;
    }

    Stacking stacking_;
    std::vector<int> pool_;
    std::vector<bool> oncePerColumn_;
    std::uint32_t onceMask_ = 0;
    std::vector<std::uint8_t> pool8_;  // the pool, denser for the draw
};

}  // namespace vs
