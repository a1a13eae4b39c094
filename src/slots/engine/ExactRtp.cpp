/*
 * Works out a game's return by probability instead of simulation. Column chances per reel become
 * the expected line, scatter and screen-bonus wins of one spin, in units of the bet per line;
 * dividing by the line count turns them into shares of the total bet. For games with free games, a
 * chain of levels, one per award, then follows the chance of having n free spins left, and its
 * expected win is added to the base return. The game's own rules score the lines and move the
 * records, so the figures follow whatever those rules do.
 */
#include "slots/engine/ExactRtp.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace vs {

namespace {

using Marginal = std::vector<double>;  // per symbol
using Columns = std::vector<std::vector<ColumnChance>>;

// Per symbol and run length, the chance of that line win and its pay weighted by that chance.
struct LineExpectation {
    std::vector<double> hits, pays;  // symbol * 5 + count - 1
};

// Walks the symbol combinations of one line depth first, multiplying the reels' chances, and adds
// each paying result under the symbol and count that getLineWin reports. The product is right only
// because reels are drawn independently of each other.
LineExpectation expectLine(const GameRules& rules, const std::vector<Marginal>& perReel, int freeGames) {
    const int reels = rules.reels();
    const int n = rules.tables().symbolCount();
    LineExpectation e{std::vector<double>(static_cast<std::size_t>(n * 5), 0.0),
                      std::vector<double>(static_cast<std::size_t>(n * 5), 0.0)};
    int line[kMaxReels] = {};
    auto walk = [&](auto&& self, int r, double p) -> void {
        if (r >= reels || r >= kMaxReels) {
            const LineResult res = rules.getLineWin(line, freeGames);
            if (res.pay > 0) {
                const auto i = static_cast<std::size_t>(res.symbol * 5 + res.count - 1);
                e.hits[i] += p;
                e.pays[i] += p * res.pay;
            }
            return;
        }
        for (int s = 0; s < n; ++s) {
            const double q = perReel[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
            // A symbol that cannot land here cuts off its whole subtree, which keeps the
            // enumeration affordable.
            if (q == 0) continue;
            line[r] = s;
            self(self, r + 1, p * q);
        }
    };
    walk(walk, 0, 1.0);
    return e;
}

// The distribution of how often `symbol` shows (or on how many reels).
std::vector<double> countDistribution(const Columns& reels, int symbol, bool perReelPresence) {
    // Before the first reel the count is 0 with certainty; each reel is then convolved in.
    std::vector<double> dist{1.0};
    for (const auto& reel : reels) {
        // Three rows allow 0 to 3 hits on one reel; in presence mode only entries 0 and 1 fill.
        double pk[4] = {0, 0, 0, 0};
        for (const auto& c : reel) {
            int k = (c.column[0] == symbol) + (c.column[1] == symbol) + (c.column[2] == symbol);
            if (perReelPresence) k = k > 0;
            pk[k] += c.p;
        }
        // Grows by 3 per reel, so five reels give counts 0 to 15. In presence mode the upper
        // entries stay zero.
        std::vector<double> next(dist.size() + 3, 0.0);
        for (std::size_t i = 0; i < dist.size(); ++i)
            for (int k = 0; k < 4; ++k) next[i + static_cast<std::size_t>(k)] += dist[i] * pk[k];
        dist = std::move(next);
    }
    return dist;
}

// Order matters: the same columns listed in another order count as different, which costs a
// recalculation but not a wrong result.
bool sameColumns(const Columns& a, const Columns& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size()) return false;
        for (std::size_t i = 0; i < a[r].size(); ++i)
            if (a[r][i].column != b[r][i].column || std::abs(a[r][i].p - b[r][i].p) > 1e-15) return false;
    }
    return true;
}

Columns columnsOf(const GameRules& rules, int freeGames) {
    Columns cols;
    for (int r = 0; r < rules.reels(); ++r) cols.push_back(rules.columnDistribution(r, freeGames));
    return cols;
}

// Expected wins may be summed over lines even though lines share cells, because the mean of a sum
// needs no independence. Scatter and trigger counts do depend on whole columns, so they use cols
// rather than the row marginals.
SpinExpectation expectColumns(const GameRules& rules, const Columns& cols, int freeGames, int lines) {
    const auto& t = rules.tables();
    const int reels = rules.reels();
    const int n = t.symbolCount();

    // Row marginals per reel and row.
    std::vector<std::vector<Marginal>> rowMarginal(static_cast<std::size_t>(reels),
                                                   std::vector<Marginal>(kRows, Marginal(static_cast<std::size_t>(n), 0.0)));
    for (int r = 0; r < reels; ++r)
        for (const auto& c : cols[static_cast<std::size_t>(r)])
            for (int row = 0; row < kRows; ++row)
                rowMarginal[static_cast<std::size_t>(r)][static_cast<std::size_t>(row)][static_cast<std::size_t>(c.column[static_cast<std::size_t>(row)])] += c.p;

    SpinExpectation e;
    e.lineHits.assign(static_cast<std::size_t>(n * 5), 0.0);
    e.linePays.assign(static_cast<std::size_t>(n * 5), 0.0);
    // Lines that cross rows of the same chances score alike: each is enumerated once.
    std::vector<std::pair<std::vector<Marginal>, LineExpectation>> seen;
    for (int l = 0; l < lines; ++l) {
        // A pay line names the row it crosses on each reel, which selects that reel's marginal.
        const auto& pl = t.payLines[static_cast<std::size_t>(l)];
        std::vector<Marginal> perReel;
        for (int r = 0; r < reels; ++r)
            perReel.push_back(rowMarginal[static_cast<std::size_t>(r)][static_cast<std::size_t>(pl[static_cast<std::size_t>(r)])]);
        const LineExpectation* v = nullptr;
        for (const auto& [m, val] : seen) {
            bool same = true;
            for (int r = 0; r < reels && same; ++r)
                for (int s = 0; s < n && same; ++s)
                    same = std::abs(m[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] - perReel[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]) < 1e-15;
            if (same) { v = &val; break; }
        }
        if (!v) {
            seen.emplace_back(perReel, expectLine(rules, perReel, freeGames));
            // Taken after the insertion, since growing the vector may move its elements; v is used
            // only within this pass.
            v = &seen.back().second;
        }
        for (std::size_t i = 0; i < e.lineHits.size(); ++i) {
            e.lineHits[i] += v->hits[i];
            e.linePays[i] += v->pays[i];
            e.lineWin += v->pays[i];
        }
    }
    e.scatterHits.assign(5, 0.0);
    e.scatterPays.assign(5, 0.0);
    if (t.scatterSlotIndex >= 0) {
        const auto dist = countDistribution(cols, t.scatterSlotIndex, false);
        for (std::size_t c = 1; c < dist.size(); ++c) {
            // Counts above 5 are paid and recorded as 5.
            const std::size_t k = std::min<std::size_t>(c, 5) - 1;
            // Scatter pay is multiplied by the lines, so after the division by the line count it
            // is a multiple of the total bet.
            const double pay = dist[c] * t.payTable[static_cast<std::size_t>(t.scatterSlotIndex)][k] * lines;
            e.scatterHits[k] += dist[c];
            e.scatterPays[k] += pay;
            e.scatterWin += pay;
        }
    }
    e.screenBonus = rules.expectedScreenBonus(cols);
    e.win = e.lineWin + e.scatterWin + e.screenBonus;
    if (rules.hasFreeGames()) {
        const auto dist = countDistribution(cols, t.bonusSlotIndex, true);
        // Counts reels showing the bonus symbol, not symbols: two on one reel still add one.
        for (std::size_t c = 3; c < dist.size(); ++c) e.triggerChance += dist[c];
    }
    return e;
}

// Zero or a negative number selects all lines; a larger number is capped at the game's count.
int linesOrAll(const GameRules& rules, int lines) {
    return lines <= 0 ? rules.lineCount() : std::min(lines, rules.lineCount());
}

// One level of the free-games chain: the bonus after k awards.
struct Level {
    double factor = 1;
    int afterAwardBase = 0;   // free spins left after an award on the last of n spins...
    int afterAwardSlope = 0;  // ...is base + slope * (n - 1)
    SpinExpectation spin;
};

}  // namespace

// The mean win of one spin, without the free-spin factor and without the forced no-win share.
SpinExpectation expectSpin(const GameRules& rules, int freeGames, int lines) {
    return expectColumns(rules, columnsOf(rules, freeGames), freeGames, linesOrAll(rules, lines));
}

ExactFigures computeExactRtp(const GameRules& rules,
                             const std::function<std::unique_ptr<GameProperties>()>& makeRecord,
                             double percentage, int lines) {
    ExactFigures f;
    const auto& t = rules.tables();
    f.lines = linesOrAll(rules, lines);
    const double L = f.lines;
    // With percentage 90 and a divisor of 100, a tenth of the spins is forced to lose and the base
    // figures are scaled by 0.9. A percentage above the divisor gives 0, never a negative share.
    f.forcedNoWinShare = std::max(0.0, 1.0 - percentage / t.noWinDivisor);
    const double paid = 1 - f.forcedNoWinShare;
    const SpinExpectation base = expectSpin(rules, 0, f.lines);
    f.baseRtp = paid * base.win / L;
    f.baseLineRtp = paid * base.lineWin / L;
    f.baseScatterRtp = paid * base.scatterWin / L;
    f.baseScreenBonusRtp = paid * base.screenBonus / L;
    for (int s = 0; s < t.symbolCount(); ++s)
        for (int c = 1; c <= 5; ++c) {
            const auto i = static_cast<std::size_t>(s * 5 + c - 1);
            if (base.lineHits[i] > 0) f.baseRows.push_back({s, c, paid * base.lineHits[i], paid * base.linePays[i] / L});
        }
    // Scatter rows carry -1 in place of a symbol.
    for (int c = 1; c <= 5; ++c) {
        const auto i = static_cast<std::size_t>(c - 1);
        if (base.scatterPays[i] > 0) f.baseRows.push_back({-1, c, paid * base.scatterHits[i], paid * base.scatterPays[i] / L});
    }
    f.totalRtp = f.baseRtp;
    if (!rules.hasFreeGames()) return f;
    f.triggerChance = paid * base.triggerChance;

    // A screen with the bonus symbol on reels 1, 3 and 5: an award in every game.
    Screen award{};
    for (int r = 0; r < rules.reels(); r += 2) award[static_cast<std::size_t>(r * kRows)] = t.bonusSlotIndex;

    // Each level's draw mode, factor and what an award does to the free spins
    // left are read off the game's own record rules.
    auto recordAt = [&](int k, int spinsLeft) {
        // Replays k awards on a fresh record, with a free spin started before each one after the
        // first. A spinsLeft of 0 or more then moves freeGame so that exactly that many remain; -1
        // keeps the counters as the rules left them.
        auto rec = makeRecord();
        rules.applyTrigger(*rec, award);
        for (int i = 1; i < k; ++i) {
            rules.startFreeSpin(*rec);
            rules.applyTrigger(*rec, award);
        }
        if (spinsLeft >= 0) rec->freeGame = rec->freeGames - spinsLeft;
        return rec;
    };
    Columns prevCols;
    const SpinExpectation* prevSpin = nullptr;
    std::vector<Level> levels;
    // Builds levels on demand, counting k from 1. The returned reference holds only until a later
    // call adds a level, as the vector may move.
    auto levelAt = [&](int k) -> const Level& {
        while (static_cast<int>(levels.size()) < k) {
            const int j = static_cast<int>(levels.size()) + 1;
            auto rec = recordAt(j, -1);
            Level L1;
            L1.factor = rules.freeSpinFactor(*rec);
            int after[2];
            // Probes an award on the last spin and on the one before it; two points fix base and
            // slope. If they leave 10 and 11 spins, the slope is 1 and an award with n = 4 leaves
            // 13.
            for (int n = 1; n <= 2; ++n) {
                auto r2 = recordAt(j, n);
                rules.startFreeSpin(*r2);
                rules.applyTrigger(*r2, award);
                after[n - 1] = r2->freeGames - r2->freeGame;
            }
            L1.afterAwardBase = after[0];
            L1.afterAwardSlope = after[1] - after[0];
            // Slope 1 means an award adds to the spins left, slope 0 that it replaces them with a
            // fixed number.
            assert(L1.afterAwardSlope == 0 || L1.afterAwardSlope == 1);
            Columns cols = columnsOf(rules, rec->freeGames);
            // Enumerating is the costly part, so equal columns reuse the previous result. This
            // relies on lines scoring alike at both freeGames counts.
            if (prevSpin && sameColumns(cols, prevCols)) L1.spin = *prevSpin;
            else L1.spin = expectColumns(rules, cols, rec->freeGames, f.lines);
            prevCols = std::move(cols);
            levels.push_back(std::move(L1));
            prevSpin = &levels.back().spin;  // re-pointed after every push
        }
        return levels[static_cast<std::size_t>(k - 1)];
    };
    const int startSpins = [&] {
        auto rec = recordAt(1, -1);
        return rec->freeGames - rec->freeGame;
    }();

    // Forward over the levels: mass[n] is the chance that the bonus stands at
    // this level with n free spins left. Within a level n only falls, so one
    // sweep from the top settles it; awards carry mass to the next level.
    std::vector<double> mass(static_cast<std::size_t>(startSpins + 1), 0.0);
    // The chain starts from one bonus already won, so its sums are means per bonus; the trigger
    // chance comes in at the end.
    mass[static_cast<std::size_t>(startSpins)] = 1.0;
    double bonusWin = 0, bonusSpins = 0, awardsInside = 0;
    double prevLevelWin = 0;
    constexpr int kMaxLevels = 10000;
    const double baseWin = base.win;
    for (int k = 1;; ++k) {
        const Level& lv = levelAt(k);
        const double r = lv.spin.triggerChance;
        const double w = lv.factor * lv.spin.win;
        const int top = static_cast<int>(mass.size()) - 1;
        // Sized for the highest landing place, an award at n = top.
        std::vector<double> next(static_cast<std::size_t>(std::max(1, lv.afterAwardBase + lv.afterAwardSlope * (top - 1)) + 1), 0.0);
        double levelWin = 0, levelSpins = 0;
        // Must run downwards: a spin without an award passes its mass to n - 1, which has to be
        // complete before it is visited. With 2 spins and r = 0.1, 0.1 moves on and 0.9 stays; at
        // n = 1, 0.09 moves on and 0.81 ends the bonus. That makes 1.9 spins and 0.19 entering the
        // next level.
        for (int n = top; n >= 1; --n) {
            const double m = mass[static_cast<std::size_t>(n)];
            if (m == 0) continue;
            // The spin that brings an award is still paid at this level's factor.
            levelWin += m * w;
            levelSpins += m;
            next[static_cast<std::size_t>(lv.afterAwardBase + lv.afterAwardSlope * (n - 1))] += m * r;
            mass[static_cast<std::size_t>(n - 1)] += m * (1 - r);
        }
        bonusWin += levelWin;
        bonusSpins += levelSpins;
        double entering = 0;
        for (double m : next) entering += m;
        // Mass leaving the first level is the share of bonuses with at least one further award.
        if (k == 1) f.retriggeredBonusShare = entering;
        // Summed over the levels, the chance of reaching each one gives the mean number of awards
        // inside a bonus.
        awardsInside += entering;
        f.chainLevels = k;
        // The rest of the chain falls off like the last levels did: estimate it
        // as a geometric tail and stop once it no longer counts.
        const double total = baseWin + base.triggerChance * bonusWin;
        // Without an earlier level's win to compare with, 1 stands for "no estimate yet" and keeps
        // the tail test from passing.
        const double ratio = prevLevelWin > 0 ? levelWin / prevLevelWin : 1.0;
        prevLevelWin = levelWin;
        if (entering == 0) {
            f.chainTail = 0;
            break;
        }
        if (k >= 2 && ratio < 1) {
            // The sum of the levels still to come, relative to the total so far: at ratio 0.5 it
            // equals the last level's win. It is reported and decides when to stop, but is not
            // added to the return.
            f.chainTail = base.triggerChance * levelWin * ratio / (1 - ratio) / total;
            if (f.chainTail < kChainTolerance) break;
        }
        // Bounds a chain whose wins do not shrink; the figures then cover only the levels walked.
        if (k >= kMaxLevels) {
            f.chainConverged = false;
            break;
        }
        mass = std::move(next);
    }
    f.meanFreeGamesPerBonus = bonusSpins;
    f.meanBonusWin = bonusWin / L;
    f.meanRetriggersPerBonus = awardsInside;
    // The forced no-win share applies to the triggering spin only, so paid enters once and free
    // spins are not reduced by it.
    f.freeGamesRtp = paid * base.triggerChance * bonusWin / L;
    f.totalRtp = f.baseRtp + f.freeGamesRtp;
    return f;
}

}  // namespace vs
