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
    int cut(int freeGames) const {
        if (freeGames == 0) return tail_;
        if (rule_ == TailRule::freeGamesOnly) return 0;
        return retriggerCut(freeGames);
    }

    // One symbol not in `exclusion` (the bonus symbol is also excluded on reels
    // where it never lands).
    int getRandomSlot(RandomContext& rng, SymbolList exclusion, int reel, int freeGames,
                      bool direct) const {
        const int span = static_cast<int>(pool_.size()) - cut(freeGames);
        std::uint32_t excluded = (bonusOnEvenReelsOnly_ && (reel & 1)) ? (1u << bonus_) : 0u;
        for (int e : exclusion)
            if (e >= 0 && e < 32) excluded |= 1u << e;
        return drawNotIn([&rng, direct] { return rng.rand(direct); }, excluded, span);
    }

    // Three different symbols in random row order. Same draws as three calls of
    // getRandomSlot with the symbols drawn so far excluded, kept as a bit mask.
    void getRandomColumn(RandomContext& rng, int reel, int freeGames, bool direct,
                         int* out) const {
        // A simulation's generator is read directly: the same numbers, without
        // asking the context for each of them.
        if (Xoshiro256StarStar* g = rng.fastGenerator())
            drawColumn([g] { return g->nextDouble(); }, reel, freeGames, out);
        else
            drawColumn([&rng, direct] { return rng.rand(direct); }, reel, freeGames, out);
    }

    // Row order of a column: pick one of the symbols left for each row in turn.
    static void shuffleColumn(RandomContext& rng, int* left, bool direct, int* out) {
        shuffleWith([&rng, direct] { return rng.rand(direct); }, left, out);
    }
    // The same from any uniform source in [0, 1): randRange(0, 2 - k) for row k.
    template <class Uniform>
    static void shuffleWith(Uniform&& uniform, int* left, int* out) {
        int n = 3;
        for (int k = 0; k < 3; ++k) {
            const int j = static_cast<int>(uniform() * (3 - k));
            out[k] = left[j];
            left[j] = left[n - 1];
            --n;
        }
    }

private:
    template <class Uniform>
    void drawColumn(Uniform&& uniform, int reel, int freeGames, int* out) const {
        const int span = static_cast<int>(pool_.size()) - cut(freeGames);
        std::uint32_t excluded = (bonusOnEvenReelsOnly_ && (reel & 1)) ? (1u << bonus_) : 0u;
        int drawn[3];
        for (int k = 0; k < 3; ++k) {
            drawn[k] = drawNotIn(uniform, excluded, span);
            excluded |= 1u << drawn[k];
        }
        shuffleWith(uniform, drawn, out);
    }

    // Rejection sampling over the first `span` pool entries. A source that keeps
    // answering the same few values (a scripted test source) would reject for
    // ever; after many rejections the next allowed entry is taken instead.
    template <class Uniform>
    int drawNotIn(Uniform&& uniform, std::uint32_t excluded, int span) const {
        const int* pool = pool_.data();
        const double width = span;
        int p = 0;
        for (int tries = 0; tries < kMaxRejections; ++tries) {
            p = static_cast<int>(uniform() * width);
            if (!((excluded >> pool[p]) & 1u)) return pool[p];
        }
        return nextAllowed(excluded, span, p);
    }
    int nextAllowed(std::uint32_t excluded, int span, int from) const;
    int retriggerCut(int freeGames) const;
    static constexpr int kMaxRejections = 64;

    std::vector<int> pool_;
    std::vector<int> weights_;
    TailRule rule_;
    bool bonusOnEvenReelsOnly_;
    int bonus_;
    int perTrigger_;
    int tail_;  // bonusSlotAdd or bonusDistribution
};

}  // namespace vs
