/*
 * Draws three-symbol columns from a flat weighted pool in which one symbol, picked per column, can
 * carry an extra weight, and works out the chance of each resulting column. The constructor
 * expands the weights into the pool, which the draws and the distribution then read along with the
 * once-per-column flags. getRandomColumn goes through drawColumnFrom when the context offers a
 * generator and through drawColumn otherwise; both must consume random values in the same order to
 * give equal columns. columnDistribution follows the pooled draw by enumeration, so a change to
 * the draw rules has to be made there too.
 */
#include "slots/engine/StackedRules.h"

#include <cassert>

namespace vs {

StackedRules::StackedRules(GameTables tables, Stacking stacking)
    : GameRules(std::move(tables)), stacking_(std::move(stacking)) {
    poolColumns_ = false;
    assert(stacking_.extraWeights && stacking_.threshold && "the stacking reads two of the game's tables");
    // Symbol s is entered as often as its weight: weights 2, 1, 3 give 0, 0, 1, 2, 2, 2, so a
    // uniform index picks each symbol by its share.
    for (int s = 0; s < tables_.symbolCount(); ++s)
        pool_.insert(pool_.end(), static_cast<std::size_t>(tables_.distributionArray[static_cast<std::size_t>(s)]), s);
    oncePerColumn_.assign(static_cast<std::size_t>(tables_.symbolCount()), false);
    for (int s : stacking_.oncePerColumn) oncePerColumn_[static_cast<std::size_t>(s)] = true;
    assert(tables_.symbolCount() <= 32 && "a column tracks its symbols in a 32-bit mask");
    for (int s : stacking_.oncePerColumn) onceMask_ |= 1u << s;
    // Symbols are below 32, so each fits a byte; both pools must keep the same order for the two
    // draw paths to agree.
    pool8_.assign(pool_.begin(), pool_.end());
}

void StackedRules::getRandomColumn(RandomContext& rng, int reel, int freeGames, bool direct,
                                   int* out) const {
    // A simulation's generator is read directly: the same numbers, whichever source
    // a draw names, without asking the context for each of them.
    if (Xoshiro256StarStar* g = rng.fastGenerator()) {
        drawColumnFrom(*g, direct, out);
        return;
    }
    // Only the three symbol draws can be forced onto the direct source; the stack decision and the
    // row order stay on the caller's.
    const bool symbolSource = stacking_.symbolsFromDirect ? true : direct;
    drawColumn([&rng, direct] { return rng.rand(direct); }, [&rng, symbolSource] { return rng.rand(symbolSource); },
               direct, out);
}

template <class ColumnUniform, class SymbolUniform>
void StackedRules::drawColumn(ColumnUniform&& columnUniform, SymbolUniform&& symbolUniform, bool direct,
                              int* out) const {
    const int r = static_cast<int>(columnUniform() * 100);  // randRange(0, 99)
    // r runs from 0 to 99, so a threshold of 30 stacks 30% of the columns, or 31% when inclusive.
    const bool stackedColumn = stacking_.thresholdInclusive ? r <= threshold() : r < threshold();
    int stacked = -1;
    if (stackedColumn) stacked = pool_[static_cast<std::size_t>(columnUniform() * static_cast<double>(pool_.size()))];
    // The stacked symbol is drawn before it is dropped, so the column consumes the same values
    // whether or not the stack counts.
    const int used = (stacking_.stackOnlyWhenPooled && direct) ? -1 : stacked;
    int drawn[3];
    for (int k = 0; k < 3; ++k)
        drawn[k] = drawSymbolWith(symbolUniform, SymbolList(drawn, static_cast<std::size_t>(k)), used);
    SymbolDraw::shuffleWith(columnUniform, drawn, out);
}

// Consumes values in drawColumn's order: stack decision, stacked symbol if there is one, three
// symbols, then row order.
void StackedRules::drawColumnFrom(Xoshiro256StarStar& generator, bool direct, int* out) const {
    // A local copy stays in registers: the byte-wide pool could alias the caller's.
    Xoshiro256StarStar g = generator;
    // floor(u * k) for u = m * 2^-53 is floor(m * (k * 2^-53)): one rounding of
    // the same exact product either way.
    const auto scaled = [&g](double scale) { return static_cast<int>(static_cast<double>(g.next() >> 11) * scale); };
    const int base = static_cast<int>(pool_.size());
    const int r = scaled(100 * 0x1.0p-53);
    const bool stackedColumn = stacking_.thresholdInclusive ? r <= threshold() : r < threshold();
    int stacked = -1;
    if (stackedColumn) stacked = pool_[static_cast<std::size_t>(scaled(base * 0x1.0p-53))];
    const int used = (stacking_.stackOnlyWhenPooled && direct) ? -1 : stacked;
    const int extra = used < 0 ? 0 : extraWeights()[static_cast<std::size_t>(used)];
    // Indices from base upwards stand for the stacked symbol: with base 20 and extra 5, d is 0 to
    // 24 and 20 to 24 give the stack. Without a stack extra is 0, so d stays inside the pool.
    const double scale = (base + extra) * 0x1.0p-53;
    std::uint32_t drawnMask = 0;
    int left[3];
    for (int k = 0; k < 3; ++k) {
        // A once-per-column symbol already drawn is drawn again, as drawSymbolWith does.
        const std::uint32_t rejected = onceMask_ & drawnMask;
        int s = 0;
        int tries = 0;
        for (; tries < kMaxRejections; ++tries) {
            const int d = scaled(scale);
            s = d >= base ? used : pool8_[static_cast<std::size_t>(d)];
            if (!((rejected >> s) & 1u)) break;
        }
        // A constant source of 0 leads drawSymbolWith to the first allowed pool entry, without
        // taking further values from the generator.
        if (tries == kMaxRejections)
            s = drawSymbolWith([] { return 0.0; }, SymbolList(left, static_cast<std::size_t>(k)), -1);
        left[k] = s;
        drawnMask |= 1u << s;
    }
    SymbolDraw::orderRows(g, left, out);
    // Without this write-back the next column would repeat the same values.
    generator = g;
}

// Enumerates the ordered draws a, b, c for every possible stack and sums their chances per row
// arrangement. The stack is always in force here, as in a column with direct false.
std::vector<ColumnChance> StackedRules::columnDistribution(int reel, int freeGames) const {
    const int n = tables_.symbolCount();
    const double base = static_cast<double>(pool_.size());
    // Matches the comparison in the draw: inclusive counts one more value of r, capped at
    // certainty.
    const double pStack = stacking_.thresholdInclusive ? std::min(1.0, (threshold() + 1) / 100.0)
                                                       : std::min(1.0, threshold() / 100.0);
    std::vector<double> acc(static_cast<std::size_t>(n * n * n), 0.0);
    auto addColumns = [&](int stacked, double pColumn) {
        const double extra = stacked < 0 ? 0 : extraWeights()[static_cast<std::size_t>(stacked)];
        std::vector<double> q(static_cast<std::size_t>(n));
        for (int s = 0; s < n; ++s)
            q[static_cast<std::size_t>(s)] = (tables_.distributionArray[static_cast<std::size_t>(s)] + (s == stacked ? extra : 0)) / (base + extra);
        // Chance of drawing s after the symbols in excl; only once-per-column symbols among them
        // are rejected.
        auto chance = [&](int s, std::initializer_list<int> excl) {
            double rejectedMass = 0;
            bool self = false;
            for (int e : excl)
                if (oncePerColumn_[static_cast<std::size_t>(e)]) {
                    rejectedMass += q[static_cast<std::size_t>(e)];
                    self |= e == s;
                }
            // Rejected draws are redrawn: the others share the remaining chance.
            return self ? 0.0 : q[static_cast<std::size_t>(s)] / (1.0 - rejectedMass);
        };
        for (int a = 0; a < n; ++a)
            for (int b = 0; b < n; ++b) {
                const double pab = chance(a, {}) * chance(b, {a});
                if (pab == 0) continue;
                for (int c = 0; c < n; ++c) {
                    // Two equal once-per-column symbols were counted once in rejectedMass.
                    double rej = 0;
                    bool self = false;
                    if (oncePerColumn_[static_cast<std::size_t>(a)]) { rej += q[static_cast<std::size_t>(a)]; self |= a == c; }
                    if (b != a && oncePerColumn_[static_cast<std::size_t>(b)]) { rej += q[static_cast<std::size_t>(b)]; self |= b == c; }
                    const double pc = self ? 0.0 : q[static_cast<std::size_t>(c)] / (1.0 - rej);
                    // The six row orders are equally likely. With two equal symbols some orders
                    // coincide, and their shares add up in the same cell.
                    const double p = pColumn * pab * pc / 6.0;
                    if (p == 0) continue;
                    const int v[3] = {a, b, c};
                    static constexpr int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
                    for (const auto& pm : perms)
                        acc[static_cast<std::size_t>((v[pm[0]] * n + v[pm[1]]) * n + v[pm[2]])] += p;
                }
            }
    };
    // The pooled draw: a stacked symbol from the pool, in force for the column.
    for (int s = 0; s < n; ++s)
        addColumns(s, pStack * tables_.distributionArray[static_cast<std::size_t>(s)] / base);
    // The remaining columns draw with base weights only.
    if (pStack < 1.0) addColumns(-1, 1.0 - pStack);
    std::vector<ColumnChance> out;
    // Undoes the base-n index: with n = 10, cell 345 is the column 3, 4, 5.
    for (int i = 0; i < n * n * n; ++i)
        if (acc[static_cast<std::size_t>(i)] > 0)
            out.push_back({{i / (n * n), (i / n) % n, i % n}, acc[static_cast<std::size_t>(i)]});
    return out;
}

}  // namespace vs
