#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <stdexcept>

#include "VsVersion.h"
#include "slots/engine/RandomContext.h"

namespace vs::parsheet {

namespace {

constexpr double kZ95 = 1.959963984540054;
constexpr double kZ90 = 1.6448536269514722;

struct Interval {
    double value = 0, lo = 0, hi = 0;
};

// Wilson's interval: sound near 0 and 1, where rare events live.
Interval rate(std::int64_t k, std::int64_t n) {
    if (n <= 0) return {};
    const double p = static_cast<double>(k) / static_cast<double>(n);
    const double z2 = kZ95 * kZ95, nn = static_cast<double>(n);
    const double denom = 1 + z2 / nn;
    const double centre = (p + z2 / (2 * nn)) / denom;
    const double half = kZ95 * std::sqrt(p * (1 - p) / nn + z2 / (4 * nn * nn)) / denom;
    return {p, std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Mean of n values from their sum and sum of squares, with its normal interval.
Interval mean(double sum, double sumSq, double n, double scale = 1) {
    if (n <= 0) return {};
    const double m = sum / n;
    const double var = std::max(0.0, sumSq / n - m * m);
    const double half = kZ95 * std::sqrt(var / n);
    return {m * scale, (m - half) * scale, (m + half) * scale};
}

Json intervalJson(const Interval& i) { return Json{{"value", i.value}, {"ci95", Json::array({i.lo, i.hi})}}; }

// Everything the text, the JSON and the picture show, derived from the sums.
struct Figures {
    double stake = 0;  // per paid spin, display credits
    Interval rtp;
    double sd = 0;  // of one paid spin's return, in total bets
    double baseLine = 0, baseScatter = 0, baseBonus = 0, freeGames = 0, gamble = 0;
    Interval hit, forced, refusedPaid, fallbackPaid, refusedFree, fallbackFree;
    Interval trigger, retriggerPerFreeSpin, retriggeredBonuses, gambleStepWon;
    Interval meanFreeSpins, meanBonusWin;
    std::array<Interval, kBuckets> buckets;
    double exactTotal = 0;  // with the double-up, unlimited pool
    Interval lostToPool;    // exact minus simulated
    double largestBets = 0;
    double maxBonusWinBets = 0;
};

Figures figuresOf(const Result& r) {
    const Tally& t = r.sums;
    Figures f;
    const double n = static_cast<double>(t.paidSpins);
    f.stake = t.paidSpins ? toDouble(t.stake) / n : 0;
    const double s = f.stake > 0 ? f.stake : 1;
    f.rtp = mean(toDouble(t.won) / s, toDouble(t.wonSq) / (s * s), n);
    f.sd = n > 0 ? std::sqrt(std::max(0.0, toDouble(t.wonSq) / (s * s) / n - f.rtp.value * f.rtp.value)) : 0;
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
    f.meanBonusWin = mean(toDouble(t.bonusWon), toDouble(t.bonusWonSq), b, 1 / s);
    for (int i = 0; i < kBuckets; ++i) f.buckets[static_cast<std::size_t>(i)] = rate(t.buckets[static_cast<std::size_t>(i)], t.paidSpins);
    f.exactTotal = r.exact.totalRtp * doubleUpFactor(r.run.gambleSteps);
    const double half = f.rtp.hi - f.rtp.value;
    f.lostToPool = {f.exactTotal - f.rtp.value, f.exactTotal - f.rtp.value - half, f.exactTotal - f.rtp.value + half};
    f.largestBets = t.largest.win > 0 ? static_cast<double>(t.largest.win) / s : 0;
    f.maxBonusWinBets = static_cast<double>(t.maxBonusWin) / s;
    return f;
}

std::string format(const char* fmt, ...) {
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

std::string poolText(const RunPlan& run) {
    return run.unlimitedPool ? std::string("unlimited") : format("%.10g", run.pool);
}

// Rows of the symbol table: the base game's exact rows and the free games'
// simulated ones, by symbol and run (scatter rows by count).
struct SymbolRow {
    int symbol = -1, count = 0;
    double baseHits = 0, baseRtp = 0;
    double freeHits = 0, freeRtp = 0;  // per paid spin
};

std::vector<SymbolRow> symbolRows(const Result& r) {
    std::vector<SymbolRow> rows;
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

Json exactJson(const ExactFigures& e, int gambleSteps) {
    Json j;
    j["unlimited_pool"] = true;
    j["lines"] = e.lines;
    j["forced_nowin_share"] = e.forcedNoWinShare;
    j["rtp"] = e.totalRtp;
    j["rtp_with_double_up"] = e.totalRtp * doubleUpFactor(gambleSteps);
    j["base_rtp"] = e.baseRtp;
    j["base_line_rtp"] = e.baseLineRtp;
    j["base_scatter_rtp"] = e.baseScatterRtp;
    j["base_screen_bonus_rtp"] = e.baseScreenBonusRtp;
    j["free_games_rtp"] = e.freeGamesRtp;
    j["bonus_trigger_rate"] = e.triggerChance;
    j["mean_free_games_per_bonus"] = e.meanFreeGamesPerBonus;
    j["mean_bonus_win_bets"] = e.meanBonusWin;
    j["mean_retriggers_per_bonus"] = e.meanRetriggersPerBonus;
    j["retriggers_per_free_spin"] = e.meanFreeGamesPerBonus > 0 ? e.meanRetriggersPerBonus / e.meanFreeGamesPerBonus : 0.0;
    j["retriggered_bonus_share"] = e.retriggeredBonusShare;
    j["chain_levels"] = e.chainLevels;
    j["chain_tail"] = e.chainTail;
    j["chain_converged"] = e.chainConverged;
    j["double_up_step_win_rate"] = doubleUpFactor(1) / 2;
    Json rows = Json::array();
    for (const auto& r : e.baseRows)
        rows.push_back(Json{{"symbol", r.symbol}, {"count", r.count}, {"hits_per_spin", r.hits}, {"rtp", r.rtp}});
    j["base_rows"] = rows;
    return j;
}

Json figuresJson(const Result& r, const Figures& f) {
    Json j;
    j["rtp"] = intervalJson(f.rtp);
    j["rtp_split"] = Json{{"base_lines", f.baseLine}, {"base_scatter", f.baseScatter},
                          {"base_screen_bonus", f.baseBonus}, {"free_games", f.freeGames}, {"double_up", f.gamble}};
    j["volatility"] = Json{{"sd_bets", f.sd}, {"index_90", kZ90 * f.sd}, {"index_95", kZ95 * f.sd}};
    j["hit_rate"] = intervalJson(f.hit);
    j["forced_nowin_share"] = intervalJson(f.forced);
    j["pool"] = Json{{"limited", !r.run.unlimitedPool},
                     {"refused_paid_share", intervalJson(f.refusedPaid)},
                     {"fallback_paid_share", intervalJson(f.fallbackPaid)},
                     {"refused_free_share", intervalJson(f.refusedFree)},
                     {"fallback_free_share", intervalJson(f.fallbackFree)},
                     {"double_up_refused_steps", r.sums.gamblePoolLost},
                     {"rtp_lost", intervalJson(f.lostToPool)}};
    j["bonus"] = Json{{"trigger_rate", intervalJson(f.trigger)},
                      {"mean_free_games", intervalJson(f.meanFreeSpins)},
                      {"max_free_games", r.sums.maxFreeSpins},
                      {"mean_bonus_win_bets", intervalJson(f.meanBonusWin)},
                      {"max_bonus_win_bets", f.maxBonusWinBets},
                      {"retriggers_per_free_spin", intervalJson(f.retriggerPerFreeSpin)},
                      {"retriggered_bonus_share", intervalJson(f.retriggeredBonuses)}};
    j["double_up"] = Json{{"steps", r.run.gambleSteps}, {"step_win_rate", intervalJson(f.gambleStepWon)}};
    Json buckets = Json::array();
    for (int i = 0; i < kBuckets; ++i)
        buckets.push_back(Json{{"bets", bucketName(i)}, {"share", intervalJson(f.buckets[static_cast<std::size_t>(i)])}});
    j["win_distribution"] = buckets;
    j["largest_round"] = Json{{"win_bets", f.largestBets}, {"win", r.sums.largest.win}, {"session", r.sums.largest.session},
                              {"spin", r.sums.largest.spin}, {"free_spin", r.sums.largest.freeSpin}, {"screen", r.sums.largest.screen}};
    Json rows = Json::array();
    for (const auto& x : symbolRows(r))
        rows.push_back(Json{{"symbol", x.symbol}, {"count", x.count}, {"base_hits_per_spin", x.baseHits}, {"base_rtp", x.baseRtp},
                            {"free_hits_per_spin", x.freeHits}, {"free_rtp", x.freeRtp}});
    j["symbols"] = rows;
    return j;
}

std::string ci(const Interval& i, const char* fmt = "%.6f") {
    const std::string f = std::string(fmt) + "  [" + fmt + ", " + fmt + "]";
    return format(f.c_str(), i.value, i.lo, i.hi);
}

}  // namespace

double doubleUpFactor(int steps) {
    // The guess wins for the draws 1 to 47 of 100 at percentage 95.
    int winning = 0;
    for (int r = 1; r <= 100; ++r) winning += r <= kPercentage / 2.0;
    return std::pow(2.0 * winning / 100.0, steps);
}

ExactFigures exactFor(const RunPlan& run) {
    const GameEntry& g = *findShippedGame(run.game);
    SimRandomContext rng(0xE7AC7);
    return computeExactRtp(g.rules(), [&] { return g.makeProperties(nullptr, rng); }, kPercentage, run.lines);
}

Json provenanceJson(const RunPlan& run) {
    Json p;
    p["tool"] = "varento-parsheet";
    p["version"] = VS_VERSION;
    p["game"] = run.game;
    p["seed"] = run.seed;
    p["spins"] = run.spins;
    p["sessions"] = run.sessions();
    p["session_length"] = run.sessionLength;
    if (run.unlimitedPool) p["pool"] = "unlimited";
    else p["pool"] = run.pool;
    p["bet"] = run.bet;
    p["lines"] = run.lines;
    p["gamble_steps"] = run.gambleSteps;
    p["percentage"] = kPercentage;
    p["denomination"] = kDenomination;
    p["table_hash"] = tableHash(findShippedGame(run.game)->rules());
    return p;
}

std::string resultJson(const Result& r, const std::optional<Speed>& speed) {
    const Figures f = figuresOf(r);
    Json job = nullptr;
    if (r.job) {
        job = Json{{"index", r.job->index}, {"count", r.job->count},
                   {"first_session", r.job->firstSession(r.run)}, {"last_session", r.job->lastSession(r.run)}};
    } else if (!r.mergedJobs.empty()) {
        job = Json{{"merged", r.mergedJobs}};
    }
    std::string out = "{\n";
    auto line = [&](const char* key, const Json& v, bool last = false) {
        out += "\"" + std::string(key) + "\":" + v.dump() + (last ? "\n" : ",\n");
    };
    // The speed comes first, so that dropping its line leaves the result of the
    // run, line for line what a merge of its jobs writes.
    if (speed) {
        const double perSecond = speed->seconds > 0 ? static_cast<double>(r.sums.paidSpins) / speed->seconds : 0;
        line("speed", Json{{"threads", speed->threads}, {"seconds", speed->seconds}, {"paid_spins_per_second", perSecond}});
    }
    line("provenance", provenanceJson(r.run));
    line("job", job);
    line("partial", r.partial);
    line("figures", figuresJson(r, f));
    line("exact", exactJson(r.exact, r.run.gambleSteps));
    line("sums", r.sums.toJson(), true);
    out += "}\n";
    return out;
}

std::string resultText(const Result& r, const std::optional<Speed>& speed) {
    const Figures f = figuresOf(r);
    const Tally& t = r.sums;
    const GameTables& tables = findShippedGame(r.run.game)->rules().tables();
    const ExactFigures& e = r.exact;
    std::string o;
    auto add = [&](const std::string& s) { o += s + "\n"; };
    add(format("varento-parsheet %s   game %s   seed %llu   tables %s", VS_VERSION, r.run.game.c_str(),
               static_cast<unsigned long long>(r.run.seed), tableHash(findShippedGame(r.run.game)->rules()).c_str()));
    add(format("run            %lld paid spins in %lld sessions of %lld; bet %d per line on %d lines; double-up %d steps",
               static_cast<long long>(r.run.spins), static_cast<long long>(r.run.sessions()),
               static_cast<long long>(r.run.sessionLength), r.run.bet, r.run.lines, r.run.gambleSteps));
    if (r.job)
        add(format("job            %d of %d: sessions %lld to %lld", r.job->index, r.job->count,
                   static_cast<long long>(r.job->firstSession(r.run)), static_cast<long long>(r.job->lastSession(r.run) - 1)));
    if (r.partial)
        add(format("PARTIAL        %lld of the run's paid spins are in these figures", static_cast<long long>(t.paidSpins)));
    if (r.run.unlimitedPool) add("pool           unlimited");
    else
        add(format("pool           LIMITED: %s account units at each session's start; the exact figures assume an unlimited pool",
                   poolText(r.run).c_str()));
    add("");
    add("                              simulated  [95 % interval]                 exact, unlimited pool");
    add(format("return                        %s   %.6f", ci(f.rtp).c_str(), f.exactTotal));
    add(format("  base game lines             %.6f                                   %.6f", f.baseLine, e.baseLineRtp));
    if (tables.scatterSlotIndex >= 0)
        add(format("  base game scatter           %.6f                                   %.6f", f.baseScatter, e.baseScatterRtp));
    if (e.baseScreenBonusRtp > 0)
        add(format("  base game field bonus       %.6f                                   %.6f", f.baseBonus, e.baseScreenBonusRtp));
    if (findShippedGame(r.run.game)->rules().hasFreeGames())
        add(format("  free games                  %.6f                                   %.6f", f.freeGames, e.freeGamesRtp));
    if (r.run.gambleSteps > 0)
        add(format("  double-up                   %+.6f                                  %+.6f", f.gamble, f.exactTotal - e.totalRtp));
    add(format("hit rate                      %s", ci(f.hit).c_str()));
    add(format("forced no-win share           %s   %.6f", ci(f.forced).c_str(), e.forcedNoWinShare));
    add(format("volatility                    sd %.4f total bets per paid spin; index 90 %% %.4f, 95 %% %.4f", f.sd,
               kZ90 * f.sd, kZ95 * f.sd));
    if (!r.run.unlimitedPool) {
        add("pool's cost");
        add(format("  paid spins refused a screen %s", ci(f.refusedPaid, "%.8f").c_str()));
        add(format("    of them left without win  %s", ci(f.fallbackPaid, "%.8f").c_str()));
        if (findShippedGame(r.run.game)->rules().hasFreeGames()) {
            add(format("  free spins refused a screen %s", ci(f.refusedFree, "%.8f").c_str()));
            add(format("    of them left without win  %s", ci(f.fallbackFree, "%.8f").c_str()));
        }
        if (r.run.gambleSteps > 0)
            add(format("  double-up steps refused     %lld", static_cast<long long>(t.gamblePoolLost)));
        add(format("  return lost (exact - sim.)  %s", ci(f.lostToPool).c_str()));
    }
    if (findShippedGame(r.run.game)->rules().hasFreeGames()) {
        add("bonus");
        add(format("  trigger rate                %s   %.8f", ci(f.trigger, "%.8f").c_str(), e.triggerChance));
        add(format("  free games per bonus        %s   %.6f   (largest %lld)", ci(f.meanFreeSpins, "%.4f").c_str(),
                   e.meanFreeGamesPerBonus, static_cast<long long>(t.maxFreeSpins)));
        add(format("  bonus win, total bets       %s   %.6f   (largest %.1f)", ci(f.meanBonusWin, "%.4f").c_str(),
                   e.meanBonusWin, f.maxBonusWinBets));
        add(format("  retriggers per free spin    %s   %.8f", ci(f.retriggerPerFreeSpin, "%.8f").c_str(),
                   e.meanFreeGamesPerBonus > 0 ? e.meanRetriggersPerBonus / e.meanFreeGamesPerBonus : 0.0));
        add(format("  bonuses retriggered         %s   %.8f", ci(f.retriggeredBonuses, "%.8f").c_str(),
                   e.retriggeredBonusShare));
        add(format("  exact chain: %d award levels summed, rest %.1e of the return%s", e.chainLevels, e.chainTail,
                   e.chainConverged ? "" : " (NOT converged)"));
    }
    if (r.run.gambleSteps > 0)
        add(format("double-up step won            %s   %.6f", ci(f.gambleStepWon).c_str(), doubleUpFactor(1) / 2));
    add("");
    add("round wins in total bets      share of paid spins [95 % interval]");
    for (int i = 0; i < kBuckets; ++i)
        add(format("  %-12s                %s", bucketName(i).c_str(), ci(f.buckets[static_cast<std::size_t>(i)], "%.8f").c_str()));
    if (t.largest.win > 0) {
        add(format("largest round win             %.1f total bets (%lld credits), session %lld, paid spin %lld; its best %s spin's screen:",
                   f.largestBets, static_cast<long long>(t.largest.win), static_cast<long long>(t.largest.session),
                   static_cast<long long>(t.largest.spin), t.largest.freeSpin ? "free" : "paid"));
        const int reels = tables.reels;
        for (int row = 0; row < kRows; ++row) {
            std::string line = "   ";
            for (int reel = 0; reel < reels; ++reel) {
                const std::size_t p = static_cast<std::size_t>(reel * kRows + row);
                line += p < t.largest.screen.size() ? format(" %3d", t.largest.screen[p]) : std::string("   ?");
            }
            add(line);
        }
    }
    add("");
    const bool freeGames = findShippedGame(r.run.game)->rules().hasFreeGames();
    add(std::string("symbol        run   base game (exact)") + (freeGames ? "             free games (simulated)" : ""));
    add(std::string("                    hits/paid spin   return") + (freeGames ? "        hits/paid spin   return" : ""));
    for (const auto& x : symbolRows(r)) {
        std::string row = format("  %-11s %2d    %.8f       %.8f", symbolName(tables, x.symbol).c_str(), x.count, x.baseHits, x.baseRtp);
        if (freeGames) row += format("    %.8f       %.8f", x.freeHits, x.freeRtp);
        add(row);
    }
    if (speed) {
        const double perSecond = speed->seconds > 0 ? static_cast<double>(t.paidSpins) / speed->seconds : 0;
        add("");
        add(format("speed          %.0f paid spins per second on %d thread%s (%.0f per thread), %.2f s", perSecond,
                   speed->threads, speed->threads == 1 ? "" : "s", perSecond / std::max(1, speed->threads), speed->seconds));
    }
    return o;
}

Result resultFromJson(const std::string& text) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    Result r;
    try {
        const Json& p = j.at("provenance");
        if (p.at("tool").get<std::string>() != "varento-parsheet") throw std::runtime_error("not a par-sheet result");
        r.run.game = p.at("game").get<std::string>();
        if (!findShippedGame(r.run.game)) throw std::runtime_error("unknown game " + r.run.game);
        r.run.seed = p.at("seed").get<std::uint64_t>();
        r.run.spins = p.at("spins").get<std::int64_t>();
        r.run.sessionLength = p.at("session_length").get<std::int64_t>();
        if (r.run.spins <= 0 || r.run.sessionLength <= 0) throw std::runtime_error("bad spins or session length");
        if (p.at("pool").is_string()) r.run.unlimitedPool = true;
        else r.run.pool = p.at("pool").get<double>();
        r.run.bet = p.at("bet").get<int>();
        r.run.lines = p.at("lines").get<int>();
        r.run.gambleSteps = p.at("gamble_steps").get<int>();
        if (provenanceJson(r.run) != p) throw std::runtime_error("provenance of another version or table set");
        const Json& job = j.at("job");
        if (job.is_object() && job.contains("index")) {
            JobPlan s{job.at("index").get<int>(), job.at("count").get<int>()};
            if (s.count < 1 || s.index < 1 || s.index > s.count) throw std::runtime_error("bad job");
            r.job = s;
        } else if (job.is_object()) {
            throw std::runtime_error("an incomplete merge cannot be merged again");
        }
        r.partial = j.at("partial").get<bool>();
        r.sums = Tally::fromJson(j.at("sums"));
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("malformed result: ") + e.what());
    }
    return r;
}

}  // namespace vs::parsheet
