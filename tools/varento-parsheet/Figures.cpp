/*
 * Turns the integer sums of a result into rates, means and parts of the return, and joins exact
 * and simulated rows into the symbol table. Counted events go through rate() and amounts through
 * mean(), both giving a 95 % interval. Amounts are divided by the mean stake of a paid spin, which
 * puts them in total bets whatever the bet was. A result without spins gives zeros for its
 * simulated figures, as each divisor is checked or replaced by 1 first.
 */
#include "Figures.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace vs::parsheet {

namespace {

// Wilson's interval: sound near 0 and 1, where rare events live.
Interval rate(std::int64_t k, std::int64_t n) {
    // With no trials there is no rate to give, so value and bounds all stay 0.
    if (n <= 0) return {};
    const double p = static_cast<double>(k) / static_cast<double>(n);
    const double z2 = kZ95 * kZ95, nn = static_cast<double>(n);
    const double denom = 1 + z2 / nn;
    // The centre is drawn from p towards one half, more so for small n. For 0 hits in 100 trials
    // centre and half width are both about 0.0185, so the interval is 0 to 0.037 and not the empty
    // one a normal interval would give.
    const double centre = (p + z2 / (2 * nn)) / denom;
    const double half = kZ95 * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn)) / denom;
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Mean of n values from their sum and sum of squares, with its normal interval.
Interval mean(double sum, double sumSq, double n, double scale = 1) {
    if (n <= 0) return {};
    const double m = sum / n;
    // When all values are nearly equal, rounding can bring this difference just below 0, and its
    // square root would be NaN.
    const double var = std::max(0.0, sumSq / n - m * m);
    const double half = kZ95 * std::sqrt(var / n);
    return {m * scale, (m - half) * scale, (m + half) * scale};
}

}  // namespace


Figures figuresOf(const Result& r) {
    const Tally& t = r.sums;
    Figures f;
    const double n = static_cast<double>(t.paidSpins);
    f.stake = t.paidSpins ? toDouble(t.stake) / n : 0;
    // Stands in as 1 when nothing was staked, so that the divisions by s below stay defined.
    const double s = f.stake > 0 ? f.stake : 1;
    // Squares carry the stake twice, hence s * s beside the plain s of the sum; both then count in
    // total bets.
    f.rtp = mean(toDouble(t.won) / s, toDouble(t.wonSq) / (s * s), n);
    f.sd = n > 0 ? std::sqrt(std::max(0.0, toDouble(t.wonSq) / (s * s) / n - f.rtp.value * f.rtp.value)) : 0;
    // The parts are divided by the whole stake, which is the same measure as f.rtp.value: won / s
    // / n equals won / stake.
    const double st = t.stake > 0 ? toDouble(t.stake) : 1;
    f.baseLine = toDouble(t.baseLineWon) / st;
    f.baseScatter = toDouble(t.baseScatterWon) / st;
    f.baseBonus = toDouble(t.baseBonusWon) / st;
    f.freeGames = toDouble(t.freeWon) / st;
    f.gamble = toDouble(t.gambleGain) / st;
    f.hit = rate(t.hits, t.paidSpins);
    f.forced = rate(t.forced, t.paidSpins);
    f.refusedPaid = rate(t.refusedPaid, t.paidSpins);
    f.fallbackPaid = rate(t.fallbackPaid, t.paidSpins);
    f.refusedFree = rate(t.refusedFree, t.freeSpins);
    f.fallbackFree = rate(t.fallbackFree, t.freeSpins);
    f.trigger = rate(t.bonuses, t.paidSpins);
    f.retriggerPerFreeSpin = rate(t.retriggers, t.freeSpins);
    f.retriggeredBonuses = rate(t.retriggeredBonuses, t.bonuses);
    f.gambleStepWon = rate(t.gambleWon, t.gambleSteps);
    const double b = static_cast<double>(t.bonuses);
    f.meanFreeSpins = mean(static_cast<double>(t.freeSpins), toDouble(t.freeSpinsSq), b);
    // Averaged over bonuses, not paid spins; the scale 1 / s turns credits into total bets after
    // the interval is made.
    f.meanBonusWin = mean(toDouble(t.bonusWon), toDouble(t.bonusWonSq), b, 1 / s);
    for (std::size_t i = 0; i < kBuckets; ++i) {
        f.buckets[i] = rate(t.buckets[i], t.paidSpins);
        f.bucketRtp[i] = toDouble(t.bucketWon[i]) / st;
    }
    f.exactTotal = r.exact.totalRtp * doubleUpFactor(r.run.gambleSteps);
    // The exact figure has no sampling error, so the loss is just as uncertain as the simulated
    // return and takes over its half width.
    const double half = f.rtp.hi - f.rtp.value;
    f.lostToPool = {f.exactTotal - f.rtp.value, f.exactTotal - f.rtp.value - half, f.exactTotal - f.rtp.value + half};
    f.largestBets = t.largest.win > 0 ? static_cast<double>(t.largest.win) / s : 0;
    f.maxBonusWinBets = static_cast<double>(t.maxBonusWin) / s;
    return f;
}

std::string format(const char* fmt, ...) {
    // Holds 1023 characters and the closing zero; vsnprintf cuts off longer text, so long output
    // has to be put together from several calls.
    char buf[1024];
    va_list ap;
    va_start(ap, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, ap);
    va_end(ap);
    return buf;
}

std::string symbolName(const GameTables& t, int s) {
    if (s < 0) return "scatter";
    std::string n = std::to_string(s);
    if (s == t.wildSlotIndex) n += " wild";
    else if (s == t.scatterSlotIndex) n += " scatter";
    else if (s == t.bonusSlotIndex) n += " bonus";
    return n;
}



std::vector<SymbolRow> symbolRows(const Result& r) {
    std::vector<SymbolRow> rows;
    // Finds the row of a symbol and count or appends an empty one, so exact and simulated figures
    // meet in one row. The reference lasts only until the next append, which may move the rows;
    // each caller fills its row before asking for another.
    auto rowFor = [&](int s, int c) -> SymbolRow& {
        for (auto& x : rows)
            if (x.symbol == s && x.count == c) return x;
        rows.push_back({s, c});
        return rows.back();
    };
    for (const auto& b : r.exact.baseRows) {
        SymbolRow& x = rowFor(b.symbol, b.count);
        x.baseHits = b.hits;
        x.baseRtp = b.rtp;
    }
    const Tally& t = r.sums;
    const double n = t.paidSpins > 0 ? static_cast<double>(t.paidSpins) : 1;
    const double st = t.stake > 0 ? toDouble(t.stake) : 1;
    for (std::size_t i = 0; i < t.freeLineHits.size(); ++i)
        if (t.freeLineHits[i] > 0) {
            // The free game lines lie flat with five counts to a symbol: index 13 is symbol 13 / 5
            // = 2 with count 13 % 5 + 1 = 4.
            SymbolRow& x = rowFor(static_cast<int>(i / 5), static_cast<int>(i % 5) + 1);
            x.freeHits = static_cast<double>(t.freeLineHits[i]) / n;
            x.freeRtp = toDouble(t.freeLinePays[i]) / st;
        }
    for (std::size_t c = 0; c < 5; ++c)
        if (t.freeScatterHits[c] > 0) {
            SymbolRow& x = rowFor(-1, static_cast<int>(c) + 1);
            x.freeHits = static_cast<double>(t.freeScatterHits[c]) / n;
            x.freeRtp = toDouble(t.freeScatterPays[c]) / st;
        }
    std::sort(rows.begin(), rows.end(), [](const SymbolRow& a, const SymbolRow& b) {
        const int sa = a.symbol < 0 ? 1 << 20 : a.symbol, sb = b.symbol < 0 ? 1 << 20 : b.symbol;
        return sa != sb ? sa < sb : a.count < b.count;
    });
    return rows;
}

}  // namespace vs::parsheet
