// Par sheet of a slot game: simulates paid spins through the engine the app
// plays with (bet, outcome control, free games, double-up, take), cut into
// sessions of one simulated terminal each, and prints the figures beside the
// ones computed exactly from the draw. A run can be split into jobs whose
// results `merge` adds up to the result of the whole run.
//
//   varento-parsheet GAME SPINS [options]      (--help lists them)
//   varento-parsheet merge FILES... [--json] [--out FILE] [--svg FILE]

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <set>
#include <sstream>
#include <thread>

#include "Report.h"
#include "Runner.h"
#include "VsVersion.h"

namespace {

using namespace vs;
using namespace vs::parsheet;

std::atomic<bool> gStop{false};
std::atomic<int> gSignal{0};

extern "C" void onSignal(int sig) {
    gSignal.store(sig);
    gStop.store(true);
}

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string gameKeys() {
    std::string s;
    for (const auto& g : gameCatalog()) s += (s.empty() ? "" : ", ") + std::string(g.key);
    return s;
}

// A whole number from lo to hi, or a usage error that names the option.
std::int64_t wholeNumber(const std::string& text, const std::string& what, std::int64_t lo, std::int64_t hi) {
    std::size_t used = 0;
    long long v = 0;
    bool ok = !text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-');
    if (ok) {
        try {
            v = std::stoll(text, &used, 10);
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok || used != text.size() || v < lo || v > hi)
        throw UsageError(what + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
                         ", not \"" + text + "\"");
    return v;
}

void writeFile(const std::string& path, const std::string& content) {
    // Written beside the target and renamed, so that a reader never sees half a file.
    const std::string tmp = path + ".part";
    {
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error("cannot write " + tmp);
        f << content;
        if (!f.flush()) throw std::runtime_error("cannot write " + tmp);
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + tmp + " to " + path);
}

struct Outputs {
    bool json = false;
    std::string out;
    std::string svg;
};

void emit(const Result& r, const std::optional<Speed>& speed, const Outputs& o) {
    const std::string json = resultJson(r, speed);
    if (o.json) std::fputs(json.c_str(), stdout);
    else std::fputs(resultText(r, speed).c_str(), stdout);
    std::fflush(stdout);
    if (!o.out.empty()) writeFile(o.out, json);
    if (!o.svg.empty()) writeFile(o.svg, resultSvg(r));
}

Result mergeFiles(const std::vector<std::string>& files) {
    std::vector<Result> parts;
    for (const auto& path : files) {
        std::ifstream f(path, std::ios::binary);
        if (!f) throw UsageError("cannot read " + path);
        std::stringstream ss;
        ss << f.rdbuf();
        try {
            parts.push_back(resultFromJson(ss.str()));
        } catch (const std::runtime_error& e) {
            throw UsageError(path + ": " + e.what());
        }
    }
    const Json provenance = provenanceJson(parts.front().run);
    for (std::size_t i = 1; i < parts.size(); ++i)
        if (provenanceJson(parts[i].run) != provenance)
            throw UsageError(files[i] + ": its provenance differs from " + files.front() + "'s: " +
                             provenanceJson(parts[i].run).dump() + " against " + provenance.dump());
    Result r;
    r.run = parts.front().run;
    r.exact = exactFor(r.run);
    if (parts.size() == 1 && !parts.front().job) {
        r.sums = parts.front().sums;
        r.partial = parts.front().partial;
        return r;
    }
    const int count = parts.front().job ? parts.front().job->count : 0;
    std::set<int> seen;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (!parts[i].job) throw UsageError(files[i] + " holds a whole run, not a job");
        if (parts[i].job->count != count)
            throw UsageError(files[i] + " is a job of " + std::to_string(parts[i].job->count) + ", the others of " +
                             std::to_string(count));
        if (!seen.insert(parts[i].job->index).second)
            throw UsageError(files[i] + " repeats job " + std::to_string(parts[i].job->index));
    }
    std::sort(parts.begin(), parts.end(), [](const Result& a, const Result& b) { return a.job->index < b.job->index; });
    r.sums = Tally(findGame(r.run.game)->rules().tables().symbolCount());
    bool anyPartial = false;
    for (const auto& p : parts) {
        r.sums.add(p.sums);
        anyPartial |= p.partial;
    }
    r.sums.sortSeries();
    const bool complete = static_cast<int>(seen.size()) == count;
    if (!complete) r.mergedJobs.assign(seen.begin(), seen.end());
    r.partial = anyPartial || !complete;
    return r;
}

int mainChecked(int argc, char** argv) {
    CLI::App app{"Par sheet of a slot game: simulated paid spins beside the exact figures.\n"
                 "Games: " + gameKeys()};
    app.set_version_flag("--version", std::string("varento-parsheet ") + VS_VERSION);
    RunSpec run;
    std::string spinsText, sessionText = std::to_string(kDefaultSessionSpins), poolText = "20000", jobText;
    std::int64_t bet = 1, lines = 0, gambleSteps = 0;
    std::int64_t threads = std::max(1u, std::thread::hardware_concurrency());
    bool quiet = false;
    Outputs outputs;
    app.add_option("GAME", run.game, "lumarel, fervelo, varento, tessaril, brasko or dukarim");
    app.add_option("SPINS", spinsText, "paid spins of the whole run");
    std::string seedText = "1";
    app.add_option("--seed", seedText, "the run's seed, 0 to 2^64 - 1 (default 1)");
    app.add_option("--session", sessionText,
                   "paid spins of one session, a terminal whose pool starts at --pool (default 1000000)");
    app.add_option("--pool", poolText, "pool at each session's start in account units, or unlimited (default 20000)");
    app.add_option("--bet", bet, "bet per line (default 1)");
    app.add_option("--lines", lines, "lines played, one of the game's line choices (default all)");
    app.add_option("--gamble-steps", gambleSteps, "double each win up to K times before taking it (0 to 5)");
    app.add_option("--threads", threads, "worker threads; changes only the speed (default: the machine's cores)");
    app.add_option("--job", jobText, "K/N: run only the K-th of N equal parts of the run's sessions");
    app.add_flag("--json", outputs.json, "print the result as JSON instead of text");
    app.add_option("--out", outputs.out, "also write the result as JSON to FILE");
    app.add_option("--svg", outputs.svg, "write the win distribution and the running return to FILE as SVG");
    app.add_flag("--quiet", quiet, "no progress on stderr");
    CLI::App* merge = app.add_subcommand("merge", "add up job results into the result of the whole run");
    std::vector<std::string> files;
    Outputs mergeOutputs;
    merge->add_option("FILES", files, "result files of jobs of one run")->required();
    merge->add_flag("--json", mergeOutputs.json, "print the result as JSON instead of text");
    merge->add_option("--out", mergeOutputs.out, "also write the result as JSON to FILE");
    merge->add_option("--svg", mergeOutputs.svg, "write the picture to FILE as SVG");
    app.require_subcommand(0, 1);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        throw UsageError(e.what());
    }

    if (*merge) {
        emit(mergeFiles(files), std::nullopt, mergeOutputs);
        return 0;
    }
    if (run.game.empty() || spinsText.empty()) throw UsageError("GAME and SPINS are needed (or merge FILES...)");
    const GameEntry* game = findGame(run.game);
    if (!game) throw UsageError("unknown game " + run.game + "; games: " + gameKeys());
    run.spins = wholeNumber(spinsText, "SPINS", 1, kMaxSpins);
    {
        std::size_t used = 0;
        bool ok = !seedText.empty() && std::all_of(seedText.begin(), seedText.end(), [](char c) { return c >= '0' && c <= '9'; });
        try {
            if (ok) run.seed = std::stoull(seedText, &used, 10);
        } catch (const std::exception&) {
            ok = false;
        }
        if (!ok || used != seedText.size()) throw UsageError("--seed must be a whole number from 0 to 2^64 - 1, not \"" + seedText + "\"");
    }
    run.sessionLength = wholeNumber(sessionText, "--session", 1, kMaxSpins);
    if (poolText == "unlimited") {
        run.unlimitedPool = true;
    } else {
        std::size_t used = 0;
        try {
            run.pool = std::stod(poolText, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != poolText.size() || !std::isfinite(run.pool))
            throw UsageError("--pool needs unlimited or an amount, not \"" + poolText + "\"");
    }
    if (bet < 1 || bet > 1'000'000) throw UsageError("--bet must be from 1 to 1000000");
    run.bet = static_cast<int>(bet);
    const auto& choices = game->rules().tables().selectableLines;
    if (lines == 0) lines = game->rules().lineCount();
    if (std::find(choices.begin(), choices.end(), lines) == choices.end()) {
        std::string list;
        for (int c : choices) list += (list.empty() ? "" : ", ") + std::to_string(c);
        throw UsageError("--lines must be one of " + list + " for " + run.game);
    }
    run.lines = static_cast<int>(lines);
    if (gambleSteps < 0 || gambleSteps > kMaxGambleSteps) throw UsageError("--gamble-steps must be from 0 to 5");
    run.gambleSteps = static_cast<int>(gambleSteps);
    if (threads < 1 || threads > 1024) throw UsageError("--threads must be from 1 to 1024");
    std::optional<JobSpec> job;
    if (!jobText.empty()) {
        const auto slash = jobText.find('/');
        if (slash == std::string::npos) throw UsageError("--job needs K/N, not \"" + jobText + "\"");
        JobSpec j;
        j.count = static_cast<int>(wholeNumber(jobText.substr(slash + 1), "N of --job", 1, 1'000'000));
        j.index = static_cast<int>(wholeNumber(jobText.substr(0, slash), "K of --job", 1, j.count));
        if (j.count > run.sessions())
            throw UsageError("--job " + jobText + ": the run has only " + std::to_string(run.sessions()) + " sessions");
        job = j;
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    Speed speed;
    const ExactFigures exact = exactFor(run);
    Result r = runSessions(run, job, RunControl{static_cast<int>(threads), exact.baseScreenBonusRtp > 0, quiet, &gStop}, speed);
    r.exact = exact;
    emit(r, speed, outputs);
    if (gSignal.load() != 0) {
        std::fprintf(stderr, "interrupted: the partial result above is marked partial\n");
        return 128 + gSignal.load();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return mainChecked(argc, argv);
    } catch (const UsageError& e) {
        std::fprintf(stderr, "varento-parsheet: %s\nusage: varento-parsheet GAME SPINS [options] | merge FILES...  (--help)\n",
                     e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "varento-parsheet: %s\n", e.what());
        return 1;
    }
}
