/*
 * Writes a result as JSON and as readable text, reads the JSON back, and works out the exact
 * figures and the provenance of a run. Both writers derive their figures from the sums through
 * figuresOf, so they show the same values. The JSON also carries the raw sums, and these, with the
 * plan, the job and the partial flag, are all that resultFromJson restores; exact figures have to
 * be made again with exactFor. provenanceJson is the identity of a run, by which files are matched
 * when they are read or merged.
 */
#include "Report.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Figures.h"
#include "VsVersion.h"
#include "slots/engine/RandomContext.h"

namespace vs::parsheet {

namespace {

Json intervalJson(const Interval& i) { return Json{{"value", i.value}, {"ci95", Json::array({i.lo, i.hi})}}; }

// For the text report only, rounded to ten digits; the provenance keeps the number itself.
std::string poolText(const RunPlan& run) {
    return run.unlimitedPool ? std::string("unlimited") : format("%.10g", run.pool);
}

Json exactJson(const ExactFigures& e, int gambleSteps) {
    Json j;
    j["unlimited_pool"] = true;
    j["lines"] = e.lines;
    j["forced_nowin_share"] = e.forcedNoWinShare;
    j["rtp"] = e.totalRtp;
    // The base and free game parts below add up without the double-up, so the return is given both
    // ways; with 0 steps the factor is 1 and the two are equal.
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
    // Retriggers per bonus over free games per bonus gives retriggers per free spin; a game
    // without free games would divide by zero and gets 0.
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
    // Written for an unlimited pool as well, so that a reader finds the same keys in each file and
    // looks at "limited" to judge them.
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
        buckets.push_back(Json{{"bets", bucketName(i)}, {"share", intervalJson(f.buckets[static_cast<std::size_t>(i)])},
                               {"rtp", f.bucketRtp[static_cast<std::size_t>(i)]}});
    j["win_distribution"] = buckets;
    j["largest_round"] = Json{{"win_bets", f.largestBets}, {"win", r.sums.largest.win}, {"session", r.sums.largest.session},
                              {"spin", r.sums.largest.spin}, {"free_spin", r.sums.largest.freeSpin}, {"screen", r.sums.largest.screen}};
    Json rows = Json::array();
    // The same joined rows as in the CSV and the text, scatter rows last and marked by symbol -1.
    for (const auto& x : symbolRows(r))
        rows.push_back(Json{{"symbol", x.symbol}, {"count", x.count}, {"base_hits_per_spin", x.baseHits}, {"base_rtp", x.baseRtp},
                            {"free_hits_per_spin", x.freeHits}, {"free_rtp", x.freeRtp}});
    j["symbols"] = rows;
    return j;
}

// Uses the format three times, for value, low and high: "%.6f" becomes "%.6f  [%.6f, %.6f]". It
// must therefore take exactly one double, which the compiler cannot check in a string built at run
// time.
std::string ci(const Interval& i, const char* fmt = "%.6f") {
    const std::string f = std::string(fmt) + "  [" + fmt + ", " + fmt + "]";
    return format(f.c_str(), i.value, i.lo, i.hi);
}

}  // namespace

// What a stake is worth on average after the given number of double-up steps, each paying double
// or nothing. With 47 winning draws of 100 one step is worth 2 * 47 / 100 = 0.94 and three are
// worth 0.94 cubed, about 0.8306; no steps give 1.
double doubleUpFactor(int steps) {
    // The guess wins for the draws 1 to 47 of 100 at percentage 95.
    int winning = 0;
    // The comparison adds 1 or 0. At percentage 95 the limit is 47.5, so draw 47 still wins and 48
    // does not.
    for (int r = 1; r <= 100; ++r) winning += r <= kPercentage / 2.0;
    return std::pow(2.0 * winning / 100.0, steps);
}

ExactFigures exactFor(const RunPlan& run) {
    // Used without a check, so the game has to be a known one; resultFromJson makes sure of it for
    // runs read from a file.
    const GameEntry& g = *findShippedGame(run.game);
    // The seed is fixed and not taken from the run, so the generator starts in the same state for
    // each call.
    SimRandomContext rng(0xE7AC7);
    // Only the game, the percentage and the lines go in. Runs that differ in seed, bet, pool or
    // length are thus measured against the same exact figures.
    return computeExactRtp(g.rules(), [&] { return g.makeProperties(nullptr, rng); }, kPercentage, run.lines);
}

// Holds what the jobs of one run have in common and leaves out job, threads and time, so each job
// writes the same one. Readers compare it whole: a key added or a value changed here makes files
// written before it unreadable, and unfit to merge with new ones.
Json provenanceJson(const RunPlan& run) {
    Json p;
    p["tool"] = "varento-parsheet";
    p["version"] = VS_VERSION;
    p["result_format"] = kResultFormat;
    p["game"] = run.game;
    p["seed"] = run.seed;
    p["stream"] = run.stream;
    p["spins"] = run.spins;
    // Follows from spins and session length; the reader does not take it from the file but works
    // it out and compares.
    p["sessions"] = run.sessions();
    p["session_length"] = run.sessionLength;
    // Either a word or a number, and the reader tells the two apart by that type.
    if (run.unlimitedPool) p["pool"] = "unlimited";
    else p["pool"] = run.pool;
    p["bet"] = run.bet;
    p["lines"] = run.lines;
    p["gamble_steps"] = run.gambleSteps;
    p["percentage"] = kPercentage;
    p["denomination"] = kDenomination;
    // Ties the result to the tables it was played with, so a changed table set is noticed even
    // when the version stays the same.
    p["table_hash"] = tableHash(findShippedGame(run.game)->rules());
    return p;
}

std::string resultJson(const Result& r, const std::optional<Speed>& speed) {
    const Figures f = figuresOf(r);
    // Takes one of three forms, which resultFromJson tells apart: null for a whole run or a
    // complete merge, an object with "index" for one job, and an object without it for an
    // incomplete merge.
    Json job = nullptr;
    if (r.job) {
        job = Json{{"index", r.job->index}, {"count", r.job->count},
                   {"first_session", r.job->firstSession(r.run)}, {"last_session", r.job->lastSession(r.run)}};
    } else if (r.partial && r.jobCount > 0) {
        // Needs a job count, so a whole run that was interrupted keeps null here and shows only in
        // "partial".
        job = Json{{"count", r.jobCount}, {"merged", r.mergedJobs}, {"missing", r.missingJobs}, {"partial", r.partialJobs}};
    }
    std::string out = "{\n";
    // Puts each top-level key on a line of its own, as dump() without indent makes no line breaks.
    // The last one has to be marked, since JSON allows no comma before the closing brace.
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
    // The integer sums are what a merge adds up; the figures above are there for readers and are
    // not read back.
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
    // The casts to long long here and below match %lld and %llu, as the type behind the 64-bit
    // integers differs between platforms.
    add(format("varento-parsheet %s   game %s   seed %llu   stream %d   tables %s", VS_VERSION, r.run.game.c_str(),
               static_cast<unsigned long long>(r.run.seed), r.run.stream, tableHash(findShippedGame(r.run.game)->rules()).c_str()));
    add(format("run            %lld paid spins in %lld sessions of %lld; bet %d per line on %d lines; double-up %d steps",
               static_cast<long long>(r.run.spins), static_cast<long long>(r.run.sessions()),
               static_cast<long long>(r.run.sessionLength), r.run.bet, r.run.lines, r.run.gambleSteps));
    if (r.job)
        add(format("job            %d of %d: sessions %lld to %lld", r.job->index, r.job->count,
                   static_cast<long long>(r.job->firstSession(r.run)), static_cast<long long>(r.job->lastSession(r.run) - 1)));
    if (r.partial)
        add(format("PARTIAL        %lld of the run's paid spins are in these figures", static_cast<long long>(t.paidSpins)));
    // The two lists are filled by a merge: jobs without a file, and jobs whose file was there but
    // interrupted.
    if (!r.missingJobs.empty())
        add(format("  missing      %zu of %d jobs: %s", r.missingJobs.size(), r.jobCount, jobRanges(r.missingJobs).c_str()));
    if (!r.partialJobs.empty())
        add(format("  interrupted  %zu jobs: %s", r.partialJobs.size(), jobRanges(r.partialJobs).c_str()));
    if (r.run.unlimitedPool) add("pool           unlimited");
    else
        add(format("pool           LIMITED: %s account units at each session's start; the exact figures assume an unlimited pool",
                   poolText(r.run).c_str()));
    add("");
    add("                              simulated  [95 % interval]                 exact, unlimited pool");
    // The exact column includes the double-up, as the simulated return does; the rows below split
    // both into their parts.
    add(format("return                        %s   %.6f", ci(f.rtp).c_str(), f.exactTotal));
    add(format("  base game lines             %.6f                                   %.6f", f.baseLine, e.baseLineRtp));
    // A negative index means that the game has no scatter symbol, and the row is left out.
    if (tables.scatterSlotIndex >= 0)
        add(format("  base game scatter           %.6f                                   %.6f", f.baseScatter, e.baseScatterRtp));
    // Decided by the exact value, so the row depends on the game and not on whether the bonus
    // happened to turn up in the simulation.
    if (e.baseScreenBonusRtp > 0)
        add(format("  base game field bonus       %.6f                                   %.6f", f.baseBonus, e.baseScreenBonusRtp));
    if (findShippedGame(r.run.game)->rules().hasFreeGames())
        add(format("  free games                  %.6f                                   %.6f", f.freeGames, e.freeGamesRtp));
    // The sign is always printed, because this part is a change to the return and is a loss
    // whenever the step factor is below 1.
    if (r.run.gambleSteps > 0)
        add(format("  double-up                   %+.6f                                  %+.6f", f.gamble, f.exactTotal - e.totalRtp));
    add(format("hit rate                      %s", ci(f.hit).c_str()));
    add(format("forced no-win share           %s   %.6f", ci(f.forced).c_str(), e.forcedNoWinShare));
    add(format("volatility                    sd %.4f total bets per paid spin; index 90 %% %.4f, 95 %% %.4f", f.sd,
               kZ90 * f.sd, kZ95 * f.sd));
    // With an unlimited pool there is no cost to show, so the whole block is left out.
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
        // Positive when the simulation returned less than the exact figure. An interval that
        // contains 0 means the difference may be chance alone.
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
        // Tells how far the exact sum over award levels was carried and what was left, so that a
        // reader can judge the exact values above.
        add(format("  exact chain: %d award levels summed, rest %.1e of the return%s", e.chainLevels, e.chainTail,
                   e.chainConverged ? "" : " (NOT converged)"));
    }
    if (r.run.gambleSteps > 0)
        add(format("double-up step won            %s   %.6f", ci(f.gambleStepWon).c_str(), doubleUpFactor(1) / 2));
    add("");
    add("round wins in total bets      share of paid spins [95 % interval]         part of the return");
    for (int i = 0; i < kBuckets; ++i)
        add(format("  %-12s                %s   %.8f", bucketName(i).c_str(),
                   ci(f.buckets[static_cast<std::size_t>(i)], "%.8f").c_str(), f.bucketRtp[static_cast<std::size_t>(i)]));
    // Without a win there is no round to show, and the screen is left out with it.
    if (t.largest.win > 0) {
        add(format("largest round win             %.1f total bets (%lld credits), session %lld, paid spin %lld; its best %s spin's screen:",
                   f.largestBets, static_cast<long long>(t.largest.win), static_cast<long long>(t.largest.session),
                   static_cast<long long>(t.largest.spin), t.largest.freeSpin ? "free" : "paid"));
        const int reels = tables.reels;
        for (int row = 0; row < kRows; ++row) {
            std::string line = "   ";
            for (int reel = 0; reel < reels; ++reel) {
                // The screen is stored reel after reel but printed row by row: with three rows,
                // row 1 of reel 2 would be at 2 * 3 + 1 = 7.
                const std::size_t p = static_cast<std::size_t>(reel * kRows + row);
                // A screen read from a file can be shorter than the game's field; the places it
                // lacks are shown as ? and not read past the end.
                line += p < t.largest.screen.size() ? format(" %3d", t.largest.screen[p]) : std::string("   ?");
            }
            add(line);
        }
    }
    add("");
    // Headings and rows use the same flag, so the free game columns come and go together.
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
        // At least 1 thread is assumed for the share per thread, so a count of 0 does not divide
        // by zero.
        add(format("speed          %.0f paid spins per second on %d thread%s (%.0f per thread), %.2f s", perSecond,
                   speed->threads, speed->threads == 1 ? "" : "s", perSecond / std::max(1, speed->threads), speed->seconds));
    }
    return o;
}

// Folds neighbours into ranges: 1, 2, 3, 7 becomes "1-3, 7". Expects rising numbers without
// repeats, as only a number exactly one higher extends a range. An empty list gives empty text.
std::string jobRanges(const std::vector<int>& jobs) {
    std::string out;
    for (std::size_t i = 0; i < jobs.size();) {
        // j moves to the last number of the range that begins at i; the outer loop then goes on
        // behind it, so each number is written once.
        std::size_t j = i;
        while (j + 1 < jobs.size() && jobs[j + 1] == jobs[j] + 1) ++j;
        out += (out.empty() ? "" : ", ") + std::to_string(jobs[i]) + (j > i ? "-" + std::to_string(jobs[j]) : "");
        i = j + 1;
    }
    return out;
}

// Restores plan, job, partial flag and sums, and throws std::runtime_error for anything it
// refuses. It checks the form of the file only; whether the sums fit the run is left to checkSums.
Result resultFromJson(const std::string& text) {
    Json j;
    // Parsed in a try of its own so that text which is not JSON gets another message than JSON
    // with keys missing or of the wrong type.
    try {
        j = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(std::string("not JSON: ") + e.what());
    }
    Result r;
    try {
        const Json& p = j.at("provenance");
        if (p.at("tool").get<std::string>() != "varento-parsheet") throw std::runtime_error("not a par-sheet result");
        // Looked at before the other fields, so that a file of another format is named as such and
        // does not fail on some missing key. A file without the key is reported as format 1.
        if (!p.contains("result_format") || p.at("result_format") != kResultFormat)
            throw std::runtime_error("written by another version of the tool (result format " +
                                     (p.contains("result_format") ? p.at("result_format").dump() : std::string("1")) +
                                     ", this one reads " + std::to_string(kResultFormat) + ")");
        r.run.game = p.at("game").get<std::string>();
        // Has to come before provenanceJson below, which uses the game's rules without checking
        // that the game was found.
        if (!findShippedGame(r.run.game)) throw std::runtime_error("unknown game " + r.run.game);
        r.run.seed = p.at("seed").get<std::uint64_t>();
        r.run.stream = p.at("stream").get<int>();
        if (r.run.stream != 1 && r.run.stream != 2) throw std::runtime_error("unknown stream " + std::to_string(r.run.stream));
        r.run.spins = p.at("spins").get<std::int64_t>();
        r.run.sessionLength = p.at("session_length").get<std::int64_t>();
        // Both must be positive before the plan is asked for its number of sessions in the
        // comparison below.
        if (r.run.spins <= 0 || r.run.sessionLength <= 0) throw std::runtime_error("bad spins or session length");
        // Any word is taken as unlimited for now; one other than "unlimited" fails the comparison
        // below, where the plan writes its own.
        if (p.at("pool").is_string()) r.run.unlimitedPool = true;
        else r.run.pool = p.at("pool").get<double>();
        r.run.bet = p.at("bet").get<int>();
        r.run.lines = p.at("lines").get<int>();
        // The last field taken over. Version, percentage, denomination and table hash are not read
        // at all; they are checked by building the provenance anew from this plan and comparing.
        r.run.gambleSteps = p.at("gamble_steps").get<int>();
        // Compared as a set of keys: a file whose keys were put in another order is the same file.
        if (nlohmann::json::parse(provenanceJson(r.run).dump()) != nlohmann::json::parse(p.dump()))
            throw std::runtime_error("provenance of another version or table set");
        const Json& job = j.at("job");
        if (job.is_object() && job.contains("index")) {
            JobPlan s{job.at("index").get<int>(), job.at("count").get<int>()};
            // mergeFiles uses the index as a place in an array, so it has to lie within 1 to
            // count.
            if (s.count < 1 || s.index < 1 || s.index > s.count) throw std::runtime_error("bad job");
            r.job = s;
        } else if (job.is_object()) {
            // Such a file names no single job, so its sums could not be assigned to sessions. A
            // complete merge has null here and is read as a whole run.
            throw std::runtime_error("an incomplete merge cannot be merged again");
        }
        r.partial = j.at("partial").get<bool>();
        r.sums = Tally::fromJson(j.at("sums"));
    } catch (const nlohmann::json::exception& e) {
        // Only errors of the JSON library arrive here; the runtime_errors thrown above are of
        // another type and pass through with their own text.
        throw std::runtime_error(std::string("malformed result: ") + e.what());
    }
    return r;
}

}  // namespace vs::parsheet
