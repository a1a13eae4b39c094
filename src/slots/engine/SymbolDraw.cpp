/*
 * Builds the weighted pool with the bonus entries last, so that a draw can leave some of them out
 * by covering a shorter span. The two helpers support the draws in the header: one ends a run of
 * rejections, the other sizes the cut during free games.
 */
#include "slots/engine/SymbolDraw.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "client/Common.h"

namespace vs {

SymbolDraw::SymbolDraw(const GameTables& t, TailRule rule, bool bonusOnEvenReelsOnly)
    : weights_(t.distributionArray),
      rule_(rule),
      bonusOnEvenReelsOnly_(bonusOnEvenReelsOnly),
      bonus_(t.bonusSlotIndex),
      perTrigger_(t.freeGames),
      tail_(rule == TailRule::raisedBonus ? t.bonusSlotAdd : t.bonusDistribution) {
    assert(bonus_ == t.symbolCount() - 1 && "the bonus entries must form the pool's tail");
    assert(t.symbolCount() <= 32 && "columns track their symbols in a 32-bit mask");
    assert(static_cast<int>(weights_.size()) == t.symbolCount());
    // Must precede the fill below, which reads the raised weight.
    weights_[static_cast<std::size_t>(bonus_)] += tail_;
    for (int s = 0; s < static_cast<int>(weights_.size()); ++s)
        pool_.insert(pool_.end(), static_cast<std::size_t>(weights_[static_cast<std::size_t>(s)]), s);
    pool8_.assign(pool_.begin(), pool_.end());
}

// Walks on from the last rejected index, wrapping within span, so cut entries stay out of reach.
int SymbolDraw::nextAllowed(std::uint32_t excluded, int span, int from) const {
    for (int i = 1; i <= span; ++i) {
        const int s = pool_[static_cast<std::size_t>((from + i) % span)];
        if (!((excluded >> s) & 1u)) return s;
    }
    assert(false && "every reachable symbol is excluded");
    return pool_[static_cast<std::size_t>(from)];
}

// With 10 games per trigger, 30 free games cut 30 / 10 - 1 = 2 entries.
int SymbolDraw::retriggerCut(int freeGames) const {
    const double per = static_cast<double>(freeGames) / perTrigger_ - 1.0;
    const int rounded = static_cast<int>(Common::roundHalfUp(per));
    // At least one bonus entry stays reachable however many retriggers there were.
    return std::clamp(rounded, 0, weights_[static_cast<std::size_t>(bonus_)] - 1);
}

}  // namespace vs
