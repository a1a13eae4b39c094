#pragma once
// The figures of a result, derived from its sums: what the text, the JSON,
// the CSV tables and the picture show.

#include <array>
#include <string>
#include <vector>

#include "Report.h"

namespace vs::parsheet {

inline constexpr double kZ95 = 1.959963984540054;
inline constexpr double kZ90 = 1.6448536269514722;

struct Interval {
    double value = 0, lo = 0, hi = 0;
};

struct Figures {
    double stake = 0;  // per paid spin, display credits
    Interval rtp;
    double sd = 0;  // of one paid spin's return, in total bets
    double baseLine = 0, baseScatter = 0, baseBonus = 0, freeGames = 0, gamble = 0;
    Interval hit, forced, refusedPaid, fallbackPaid, refusedFree, fallbackFree;
    Interval trigger, retriggerPerFreeSpin, retriggeredBonuses, gambleStepWon;
    Interval meanFreeSpins, meanBonusWin;
    std::array<Interval, kBuckets> buckets;
    std::array<double, kBuckets> bucketRtp{};  // each bucket's part of the return
    double exactTotal = 0;  // with the double-up, unlimited pool
    Interval lostToPool;    // exact minus simulated
    double largestBets = 0;
    double maxBonusWinBets = 0;
};

Figures figuresOf(const Result& r);

// Rows of the symbol table: the base game's exact rows and the free games'
// simulated ones, by symbol and run (scatter rows by count).
struct SymbolRow {
    int symbol = -1, count = 0;
    double baseHits = 0, baseRtp = 0;
    double freeHits = 0, freeRtp = 0;  // per paid spin
};

std::vector<SymbolRow> symbolRows(const Result& r);
std::string symbolName(const GameTables& t, int s);

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace vs::parsheet
