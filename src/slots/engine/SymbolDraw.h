#pragma once
// The weighted symbol draw of the games whose reels hold three different
// symbols: a flat pool in which symbol i stands as often as its weight, with
// the bonus symbol's extra entries at the tail where only free games reach.

#include <cstddef>
#include <cstdint>
#include <type_traits>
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
        // asking the context for each of them, its state held in registers for
        // the column's draws.
        const int span = static_cast<int>(pool_.size()) - cut(freeGames);
        if (Xoshiro256StarStar* g = rng.fastGenerator()) {
            Xoshiro256StarStar local = *g;
            drawColumnIn([&local] { return local.nextDouble(); }, reel, span, out, [&local] { local.next(); });
            *g = local;
        } else {
            drawColumnIn([&rng, direct] { return rng.rand(direct); }, reel, span, out);
        }
    }

    // The columns of reels 0 to reels - 1 at out, out + 3, ..., drawn from a
    // simulation's generator: the same numbers as a getRandomColumn per reel,
    // the generator's state held in registers for the whole screen.
    void drawScreen(Xoshiro256StarStar& g, int reels, int freeGames, int* out) const {
        Xoshiro256StarStar local = g;
        const int span = static_cast<int>(pool_.size()) - cut(freeGames);
        const std::uint8_t* pool = pool8_.data();
        // floor(u * k) for u = m * 2^-53 is floor(m * (k * 2^-53)): either way one
        // rounding of the same exact product, so one multiply does.
        const double spanScale = span * 0x1.0p-53;
        const auto scaled = [&local](double scale) { return static_cast<int>(static_cast<double>(local.next() >> 11) * scale); };
        const auto drawNot = [&](std::uint32_t excluded) {
            int p = 0;
            for (int tries = 0; tries < kMaxRejections; ++tries) {
                p = scaled(spanScale);
                const int sym = pool[p];
                if (!((excluded >> sym) & 1u)) return sym;
            }
            return nextAllowed(excluded, span, p);
        };
        for (int r = 0; r < reels; ++r, out += 3) {
            const std::uint32_t none = (bonusOnEvenReelsOnly_ && (r & 1)) ? (1u << bonus_) : 0u;
            int left[3];
            left[0] = drawNot(none);
            left[1] = drawNot(none | 1u << left[0]);
            left[2] = drawNot(none | 1u << left[0] | 1u << left[1]);
            orderRows(local, left, out);
        }
        g = local;
    }

    // The row order as shuffleWith picks it, from a generator held in
    // registers; the last row's value is passed over, since it can only pick
    // the one symbol left.
    static void orderRows(Xoshiro256StarStar& g, int* left, int* out) {
        const int j0 = static_cast<int>(static_cast<double>(g.next() >> 11) * (3 * 0x1.0p-53));
        out[0] = left[j0];
        left[j0] = left[2];
        const int j1 = static_cast<int>(static_cast<double>(g.next() >> 11) * (2 * 0x1.0p-53));
        out[1] = left[j1];
        out[2] = left[1 - j1];
        g.next();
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
    // skip() passes over one value of the source: the last row's pick, which
    // can only be the one symbol left. Without it the value is drawn as usual.
    // The column over the first `span` pool entries.
    template <class Uniform, class Skip = std::nullptr_t>
    void drawColumnIn(Uniform&& uniform, int reel, int span, int* out, Skip skip = nullptr) const {
        std::uint32_t excluded = (bonusOnEvenReelsOnly_ && (reel & 1)) ? (1u << bonus_) : 0u;
        int drawn[3];
        for (int k = 0; k < 3; ++k) {
            drawn[k] = drawNotIn(uniform, excluded, span);
            excluded |= 1u << drawn[k];
        }
        if constexpr (std::is_null_pointer_v<Skip>) {
            shuffleWith(uniform, drawn, out);
        } else {
            const int j0 = static_cast<int>(uniform() * 3);
            out[0] = drawn[j0];
            drawn[j0] = drawn[2];
            const int j1 = static_cast<int>(uniform() * 2);
            out[1] = drawn[j1];
            out[2] = drawn[1 - j1];
            skip();
        }
    }

    // Rejection sampling over the first `span` pool entries. A source that keeps
    // answering the same few values (a scripted test source) would reject for
    // ever; after many rejections the next allowed entry is taken instead.
    template <class Uniform>
    int drawNotIn(Uniform&& uniform, std::uint32_t excluded, int span) const {
        const std::uint8_t* pool = pool8_.data();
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
    std::vector<std::uint8_t> pool8_;  // the same entries, denser for the draw
    std::vector<int> weights_;
    TailRule rule_;
    bool bonusOnEvenReelsOnly_;
    int bonus_;
    int perTrigger_;
    int tail_;  // bonusSlotAdd or bonusDistribution
};

}  // namespace vs
