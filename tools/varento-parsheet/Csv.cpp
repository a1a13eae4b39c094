// The result's tables as CSV for a spreadsheet: one file a table, a header
// row, every number at full precision (it reads back to the same double).

#include <cmath>
#include <optional>

#include "Figures.h"

namespace vs::parsheet {

namespace {

// Seventeen significant digits are enough to tell any double from its neighbours, so 0.1 is
// written as 0.10000000000000001.
std::string num(double v) { return format("%.17g", v); }
std::string num(std::int64_t v) { return std::to_string(v); }

// A cell without comma, quote or line break passes through bare. Otherwise it is wrapped in quotes
// and each quote inside is doubled, so a"b becomes "a""b".
std::string quoted(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string o = "\"";
    for (char c : s) o += c == '"' ? std::string("\"\"") : std::string(1, c);
    return o + "\"";
}

// Builds the text cell by cell. Each cell writes the comma before itself unless it is the row's
// first, so every row has to be closed with end(); without it the next row would run on in the
// same line. cell() writes its text as given, and free text goes through text() for the quoting.
class Table {
public:
    explicit Table(const std::string& header) : text_(header + "\n") {}
    Table& cell(const std::string& s) {
        text_ += (first_ ? "" : ",") + s;
        first_ = false;
        return *this;
    }
    Table& text(const std::string& s) { return cell(quoted(s)); }
    Table& number(double v) { return cell(num(v)); }
    Table& count(std::int64_t v) { return cell(num(v)); }
    // A missing value still makes a cell, an empty one, which keeps the row as wide as the header.
    Table& optional(const std::optional<double>& v) { return cell(v ? num(*v) : std::string()); }
    void end() {
        text_ += "\n";
        first_ = true;
    }
    const std::string& str() const { return text_; }

private:
    std::string text_;
    bool first_ = true;
};

std::string figuresTable(const Result& r, const Figures& f) {
    const ExactFigures& e = r.exact;
    Table t("figure,simulated,ci95_low,ci95_high,exact_unlimited_pool");
    // Fills all five columns; a figure with no exact counterpart leaves the last one empty.
    auto interval = [&](const char* name, const Interval& i, std::optional<double> exact = std::nullopt) {
        t.text(name).number(i.value).number(i.lo).number(i.hi).optional(exact);
        t.end();
    };
    // A figure without interval or exact value: three empty cells pad the row to the five columns
    // of the header.
    auto value = [&](const char* name, double v) {
        t.text(name).number(v).cell("").cell("").cell("");
        t.end();
    };
    // Set against f.exactTotal and not e.totalRtp, because the simulated return includes what the
    // double-up wins or loses.
    interval("rtp", f.rtp, f.exactTotal);
    interval("hit_rate", f.hit);
    interval("forced_nowin_share", f.forced, e.forcedNoWinShare);
    value("volatility_sd_bets", f.sd);
    value("volatility_index_90", kZ90 * f.sd);
    value("volatility_index_95", kZ95 * f.sd);
    interval("bonus_trigger_rate", f.trigger, e.triggerChance);
    interval("mean_free_games", f.meanFreeSpins, e.meanFreeGamesPerBonus);
    value("max_free_games", static_cast<double>(r.sums.maxFreeSpins));
    interval("mean_bonus_win_bets", f.meanBonusWin, e.meanBonusWin);
    value("max_bonus_win_bets", f.maxBonusWinBets);
    interval("retriggers_per_free_spin", f.retriggerPerFreeSpin,
             e.meanFreeGamesPerBonus > 0 ? e.meanRetriggersPerBonus / e.meanFreeGamesPerBonus : 0.0);
    interval("retriggered_bonus_share", f.retriggeredBonuses, e.retriggeredBonusShare);
    // The factor of one step is twice the chance to win it, so half of it is the chance: 0.94 / 2
    // = 0.47.
    interval("double_up_step_win_rate", f.gambleStepWon, doubleUpFactor(1) / 2);
    interval("pool_refused_paid_share", f.refusedPaid);
    interval("pool_fallback_paid_share", f.fallbackPaid);
    interval("pool_refused_free_share", f.refusedFree);
    interval("pool_fallback_free_share", f.fallbackFree);
    interval("pool_rtp_lost", f.lostToPool);
    value("largest_round_win_bets", f.largestBets);
    return t.str();
}

std::string splitTable(const Result& r, const Figures& f) {
    const ExactFigures& e = r.exact;
    Table t("part,simulated,exact_unlimited_pool");
    auto row = [&](const char* name, double sim, double exact) {
        t.text(name).number(sim).number(exact);
        t.end();
    };
    row("base_lines", f.baseLine, e.baseLineRtp);
    row("base_scatter", f.baseScatter, e.baseScatterRtp);
    row("base_screen_bonus", f.baseBonus, e.baseScreenBonusRtp);
    row("free_games", f.freeGames, e.freeGamesRtp);
    // The exact part of the double-up is what it adds to the return, negative for a factor below
    // 1: a total of 0.9 with one step at 0.94 gives 0.846 - 0.9 = -0.054.
    row("double_up", f.gamble, f.exactTotal - e.totalRtp);
    row("total", f.rtp.value, f.exactTotal);
    return t.str();
}

std::string distributionTable(const Result& r, const Figures& f) {
    Table t("bucket,from_bets,below_bets,rounds,share,ci95_low,ci95_high,rtp");
    for (std::size_t b = 0; b < kBuckets; ++b) {
        // Bucket 0 is no win at all, bucket 1 a win below the total bet.
        const std::string from = b == 0 ? "0" : b == 1 ? "0" : std::to_string(kBucketEdges[b - 1]);
        // From bucket 2 on, a row starts at the edge where the one before it ended. The last
        // bucket has no upper edge, so its cell stays empty.
        const std::string below = b == 0 ? "0" : b + 1 == kBuckets ? "" : std::to_string(kBucketEdges[b]);
        const Interval& s = f.buckets[b];
        t.text(bucketName(static_cast<int>(b))).cell(from).cell(below).count(r.sums.buckets[b]);
        t.number(s.value).number(s.lo).number(s.hi).number(f.bucketRtp[b]);
        t.end();
    }
    return t.str();
}

std::string symbolTable(const Result& r) {
    // The pointer is used unchecked, so the run's game has to be one that findShippedGame knows;
    // resultFromJson turns away files naming another.
    const GameTables& tables = findShippedGame(r.run.game)->rules().tables();
    Table t("symbol,name,count,base_hits_per_spin,base_rtp,free_hits_per_spin,free_rtp");
    for (const auto& x : symbolRows(r)) {
        t.count(x.symbol).text(symbolName(tables, x.symbol)).count(x.count);
        t.number(x.baseHits).number(x.baseRtp).number(x.freeHits).number(x.freeRtp);
        t.end();
    }
    return t.str();
}

std::string runningTable(const Result& r, const Figures& f) {
    Table t("paid_spins,stake,won,rtp,band95_low,band95_high");
    for (const auto& c : r.sums.series) {
        const double rtp = c.stake > 0 ? toDouble(c.won) / toDouble(c.stake) : 0;
        // The band narrows with the square root of the spins: at an sd of 5 bets it is about 0.098
        // either way after 10,000 spins and 0.0098 after 1,000,000. Each point uses the sd of the
        // whole result, not of the spins up to it.
        const double half = kZ95 * f.sd / std::sqrt(static_cast<double>(c.spin));
        // Stake and winnings are written as whole numbers and not by way of a double, which would
        // round large sums.
        t.count(c.spin).cell(wideToString(c.stake)).cell(wideToString(c.won));
        t.number(rtp).number(rtp - half).number(rtp + half);
        t.end();
    }
    return t.str();
}

std::string provenanceTable(const Result& r) {
    Table t("key,value");
    const Json provenance = provenanceJson(r.run);
    for (const auto& [key, v] : provenance.items()) {
        // A string is taken bare, since dump() would put JSON quotes around it and quoted() would
        // then double them. Numbers have no such quotes and go through dump().
        t.text(key).text(v.is_string() ? v.get<std::string>() : v.dump());
        t.end();
    }
    t.text("partial").text(r.partial ? "true" : "false");
    t.end();
    if (!r.missingJobs.empty()) {
        // The list is folded into ranges such as "3-5, 9"; text() quotes it when it holds a comma.
        t.text("missing_jobs").text(jobRanges(r.missingJobs));
        t.end();
    }
    return t.str();
}

}  // namespace

std::vector<std::pair<std::string, std::string>> resultCsv(const Result& r) {
    // Worked out once and handed to the tables that need it, so the same figure cannot differ
    // between two files.
    const Figures f = figuresOf(r);
    return {{"figures.csv", figuresTable(r, f)},
            {"return_split.csv", splitTable(r, f)},
            {"win_distribution.csv", distributionTable(r, f)},
            {"symbols.csv", symbolTable(r)},
            {"running_return.csv", runningTable(r, f)},
            {"provenance.csv", provenanceTable(r)}};
}

}  // namespace vs::parsheet
