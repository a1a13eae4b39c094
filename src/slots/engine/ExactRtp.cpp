#include "slots/engine/ExactRtp.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

namespace vs {

namespace {

using Marginal = std::vector<double>;  // per symbol

double expectLine(const GameRules& rules, const std::vector<Marginal>& perReel, int freeGames) {
    const int reels = rules.reels();
    const int n = rules.tables().symbolCount();
    int line[kMaxReels] = {};
    double sum = 0;
    auto walk = [&](auto&& self, int r, double p) -> void {
        if (r >= reels || r >= kMaxReels) {
            sum += p * rules.getLineWin(line, freeGames).pay;
            return;
        }
        for (int s = 0; s < n; ++s) {
            const double q = perReel[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)];
            if (q == 0) continue;
            line[r] = s;
            self(self, r + 1, p * q);
        }
    };
    walk(walk, 0, 1.0);
    return sum;
}

// Chance that at least `need` reels show `symbol`, and the distribution of its count.
std::vector<double> countDistribution(const std::vector<std::vector<ColumnChance>>& reels, int symbol,
                                      bool perReelPresence) {
    std::vector<double> dist{1.0};
    for (const auto& reel : reels) {
        double pk[4] = {0, 0, 0, 0};
        for (const auto& c : reel) {
            int k = (c.column[0] == symbol) + (c.column[1] == symbol) + (c.column[2] == symbol);
            if (perReelPresence) k = k > 0;
            pk[k] += c.p;
        }
        std::vector<double> next(dist.size() + 3, 0.0);
        for (std::size_t i = 0; i < dist.size(); ++i)
            for (int k = 0; k < 4; ++k) next[i + static_cast<std::size_t>(k)] += dist[i] * pk[k];
        dist = std::move(next);
    }
    return dist;
}

bool sameColumns(const std::vector<std::vector<ColumnChance>>& a,
                 const std::vector<std::vector<ColumnChance>>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t r = 0; r < a.size(); ++r) {
        if (a[r].size() != b[r].size()) return false;
        for (std::size_t i = 0; i < a[r].size(); ++i)
            if (a[r][i].column != b[r][i].column || std::abs(a[r][i].p - b[r][i].p) > 1e-15) return false;
    }
    return true;
}

}  // namespace

SpinExpectation expectSpin(const GameRules& rules, int freeGames) {
    const auto& t = rules.tables();
    const int reels = rules.reels();
    const int n = t.symbolCount();
    std::vector<std::vector<ColumnChance>> cols;
    for (int r = 0; r < reels; ++r) cols.push_back(rules.columnDistribution(r, freeGames));

    // Row marginals per reel and row.
    std::vector<std::vector<Marginal>> rowMarginal(static_cast<std::size_t>(reels),
                                                   std::vector<Marginal>(kRows, Marginal(static_cast<std::size_t>(n), 0.0)));
    for (int r = 0; r < reels; ++r)
        for (const auto& c : cols[static_cast<std::size_t>(r)])
            for (int row = 0; row < kRows; ++row)
                rowMarginal[static_cast<std::size_t>(r)][static_cast<std::size_t>(row)][static_cast<std::size_t>(c.column[static_cast<std::size_t>(row)])] += c.p;

    SpinExpectation e;
    std::vector<std::pair<std::vector<Marginal>, double>> seen;
    for (const auto& pl : t.payLines) {
        std::vector<Marginal> perReel;
        for (int r = 0; r < reels; ++r)
            perReel.push_back(rowMarginal[static_cast<std::size_t>(r)][static_cast<std::size_t>(pl[static_cast<std::size_t>(r)])]);
        double v = -1;
        for (const auto& [m, val] : seen) {
            bool same = true;
            for (int r = 0; r < reels && same; ++r)
                for (int s = 0; s < n && same; ++s)
                    same = std::abs(m[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] - perReel[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)]) < 1e-15;
            if (same) { v = val; break; }
        }
        if (v < 0) {
            v = expectLine(rules, perReel, freeGames);
            seen.emplace_back(perReel, v);
        }
        e.win += v;
    }
    const int lines = rules.lineCount();
    if (t.scatterSlotIndex >= 0) {
        const auto dist = countDistribution(cols, t.scatterSlotIndex, false);
        for (std::size_t c = 1; c < dist.size(); ++c)
            e.win += dist[c] * t.payTable[static_cast<std::size_t>(t.scatterSlotIndex)][std::min<std::size_t>(c, 5) - 1] * lines;
    }
    e.win += rules.expectedScreenBonus(cols);
    if (rules.hasFreeGames()) {
        const auto dist = countDistribution(cols, t.bonusSlotIndex, true);
        for (std::size_t c = 3; c < dist.size(); ++c) e.triggerChance += dist[c];
    }
    return e;
}

ExactFigures computeExactRtp(const GameRules& rules,
                             const std::function<std::unique_ptr<GameProperties>()>& makeRecord,
                             double percentage) {
    ExactFigures f;
    const auto& t = rules.tables();
    const double lines = rules.lineCount();
    f.forcedNoWinShare = std::max(0.0, 1.0 - percentage / t.noWinDivisor);
    const SpinExpectation base = expectSpin(rules, 0);
    f.baseRtp = (1 - f.forcedNoWinShare) * base.win / lines;
    f.totalRtp = f.baseRtp;
    if (!rules.hasFreeGames()) return f;
    f.triggerChance = (1 - f.forcedNoWinShare) * base.triggerChance;

    // A screen with the bonus symbol on reels 1, 3 and 5: an award in every game.
    Screen award{};
    for (int r = 0; r < rules.reels(); r += 2) award[static_cast<std::size_t>(r * kRows)] = t.bonusSlotIndex;

    // Level k = awards so far. Each level's draw mode, factor, and what an award
    // does to the free spins left, read off the game's own record rules.
    constexpr int kLevels = 40;
    struct Level {
        int F = 0;
        double factor = 1;
        int afterAwardBase = 0;  // free spins left after an award on the last of n spins...
        int afterAwardSlope = 0; // ...is base + slope * (n - 1)
        SpinExpectation spin;
    };
    std::vector<Level> level(kLevels + 2);
    auto recordAt = [&](int k, int spinsLeft) {
        auto rec = makeRecord();
        rules.applyTrigger(*rec, award);
        for (int i = 1; i < k; ++i) {
            rules.startFreeSpin(*rec);
            rules.applyTrigger(*rec, award);
        }
        if (spinsLeft >= 0) rec->freeGame = rec->freeGames - spinsLeft;
        return rec;
    };
    int startSpins = 0;
    std::vector<std::vector<ColumnChance>> prevCols;
    for (int k = 1; k <= kLevels; ++k) {
        auto rec = recordAt(k, -1);
        Level& L = level[static_cast<std::size_t>(k)];
        L.F = rec->freeGames;
        L.factor = rules.freeSpinFactor(*rec);
        if (k == 1) startSpins = rec->freeGames - rec->freeGame;
        int after[2];
        for (int n = 1; n <= 2; ++n) {
            auto r2 = recordAt(k, n);
            rules.startFreeSpin(*r2);
            rules.applyTrigger(*r2, award);
            after[n - 1] = r2->freeGames - r2->freeGame;
        }
        L.afterAwardBase = after[0];
        L.afterAwardSlope = after[1] - after[0];
        assert(L.afterAwardSlope == 0 || L.afterAwardSlope == 1);
        std::vector<std::vector<ColumnChance>> cols;
        for (int r = 0; r < rules.reels(); ++r) cols.push_back(rules.columnDistribution(r, L.F));
        if (k > 1 && sameColumns(cols, prevCols)) L.spin = level[static_cast<std::size_t>(k - 1)].spin;
        else L.spin = expectSpin(rules, L.F);
        prevCols = std::move(cols);
    }
    // Most spins left at each level.
    std::vector<int> maxLeft(kLevels + 2, 0);
    maxLeft[1] = startSpins;
    for (int k = 1; k <= kLevels; ++k) {
        const Level& L = level[static_cast<std::size_t>(k)];
        maxLeft[static_cast<std::size_t>(k + 1)] = std::max(maxLeft[static_cast<std::size_t>(k + 1)], L.afterAwardBase + L.afterAwardSlope * (maxLeft[static_cast<std::size_t>(k)] - 1));
    }
    // value[k][n]: expected win (bets per line) and free spins from n spins left at level k.
    std::vector<std::vector<double>> win(kLevels + 2), spins(kLevels + 2);
    win[kLevels + 1].assign(static_cast<std::size_t>(maxLeft[kLevels + 1] + 1), 0.0);
    spins[kLevels + 1].assign(static_cast<std::size_t>(maxLeft[kLevels + 1] + 1), 0.0);
    for (int k = kLevels; k >= 1; --k) {
        const Level& L = level[static_cast<std::size_t>(k)];
        const auto N = static_cast<std::size_t>(maxLeft[static_cast<std::size_t>(k)]);
        win[static_cast<std::size_t>(k)].assign(N + 1, 0.0);
        spins[static_cast<std::size_t>(k)].assign(N + 1, 0.0);
        const double r = L.spin.triggerChance;
        for (std::size_t n = 1; n <= N; ++n) {
            const auto next = static_cast<std::size_t>(L.afterAwardBase + L.afterAwardSlope * (static_cast<int>(n) - 1));
            const auto& wUp = win[static_cast<std::size_t>(k + 1)];
            const auto& sUp = spins[static_cast<std::size_t>(k + 1)];
            win[static_cast<std::size_t>(k)][n] = L.factor * L.spin.win + r * wUp[next] + (1 - r) * win[static_cast<std::size_t>(k)][n - 1];
            spins[static_cast<std::size_t>(k)][n] = 1 + r * sUp[next] + (1 - r) * spins[static_cast<std::size_t>(k)][n - 1];
        }
    }
    const double bonusWin = win[1][static_cast<std::size_t>(startSpins)];
    f.meanFreeGamesPerBonus = spins[1][static_cast<std::size_t>(startSpins)];
    f.totalRtp = (1 - f.forcedNoWinShare) * (base.win + base.triggerChance * bonusWin) / lines;
    return f;
}

}  // namespace vs
