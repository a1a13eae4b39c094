#pragma once
// The weighted symbol draw of the games whose reels hold three different
// symbols: a flat pool in which symbol i stands as often as its weight, with
// the bonus symbol's extra entries at the tail where only free games reach.

#include <cstdint>
#include <vector>

#include "slots/engine/GameTables.h"
#include "slots/engine/RandomContext.h"
#include "slots/engine/Screen.h"

namespace vs {

class SymbolDraw {
public:
    enum class TailRule {
        // Reference family: the bonus weight is raised by bonusSlotAdd once; outside
        // free games the raise is cut away, inside one more entry per retrigger.
        raisedBonus,
        // Bonus-wild family: bonusDistribution extra entries, all reachable in free games.
        freeGamesOnly,
    };

    SymbolDraw(const GameTables& tables, TailRule rule, bool bonusOnEvenReelsOnly);

    const std::vector<int>& slotsDistribution() const { return pool_; }
    // distributionArray after the raise: what the pool holds per symbol.
    const std::vector<int>& weights() const { return weights_; }
    // How many tail entries a draw with F free games cannot reach.
    int cut(int freeGames) const;

    // One symbol not in `exclusion` (the bonus symbol is also excluded on reels
    // where it never lands).
    int getRandomSlot(RandomContext& rng, SymbolList exclusion, int reel, int freeGames,
                      bool direct) const {
        const int last = static_cast<int>(pool_.size()) - 1 - cut(freeGames);
        const bool banBonus = bonusOnEvenReelsOnly_ && (reel & 1);
        for (;;) {
            const int s = pool_[static_cast<std::size_t>(rng.randRange(0, last, direct))];
            if (banBonus && s == bonus_) continue;
            bool excluded = false;
            for (int e : exclusion) excluded |= (e == s);
            if (!excluded) return s;
        }
    }

    // Three different symbols in random row order. Same draws as three calls of
    // getRandomSlot with the symbols drawn so far excluded, kept as a bit mask.
    void getRandomColumn(RandomContext& rng, int reel, int freeGames, bool direct,
                         int* out) const {
        const double span = static_cast<double>(pool_.size()) - cut(freeGames);
        std::uint32_t excluded = (bonusOnEvenReelsOnly_ && (reel & 1)) ? (1u << bonus_) : 0u;
        const int* pool = pool_.data();
        int drawn[3];
        for (int k = 0; k < 3; ++k) {
            int s;
            do s = pool[static_cast<int>(rng.rand(direct) * span)];
            while ((excluded >> s) & 1u);
            drawn[k] = s;
            excluded |= 1u << s;
        }
        shuffleColumn(rng, drawn, direct, out);
    }

    // Row order of a column: pick one of the symbols left for each row in turn.
    static void shuffleColumn(RandomContext& rng, int* left, bool direct, int* out) {
        int n = 3;
        for (int k = 0; k < 3; ++k) {
            const int j = rng.randRange(0, 2 - k, direct);
            out[k] = left[j];
            left[j] = left[n - 1];
            --n;
        }
    }

private:
    std::vector<int> pool_;
    std::vector<int> weights_;
    TailRule rule_;
    bool bonusOnEvenReelsOnly_;
    int bonus_;
    int perTrigger_;
    int tail_;  // bonusSlotAdd or bonusDistribution
};

}  // namespace vs
