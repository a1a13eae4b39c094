// Par sheet of a slot game: simulates paid spins through the engine the app
// plays with (bet, outcome control, free games, double-up, take), cut into
// sessions of one simulated terminal each, and prints the figures beside the
// ones computed exactly from the draw. A run can be split into jobs whose
// results `merge` adds up to the result of the whole run.
//
//   varento-parsheet GAME SPINS [options]      (--help lists them)
//   varento-parsheet GAME SPINS [options] --jobs N --missing DIR
//   varento-parsheet merge FILES... [--json] [--out FILE] [--svg FILE] [--csv DIR]

#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <thread>

#include "Merge.h"
#include "Report.h"
#include "Runner.h"
#include "cli/CommandLine.h"

namespace {

using namespace vs;
using namespace vs::parsheet;

// Polled through the pointer that RunControl carries into runSessions. It is atomic because the
// signal handler may set it at any moment while other threads read it.
std::atomic<bool> gStop{false};
// Zero means that no signal has arrived; mainChecked tests it after the run to choose the exit
// status.
std::atomic<int> gSignal{0};

// The number is stored before the flag, so whoever sees gStop set also finds gSignal filled in.
// The handler does nothing but these two stores, since a signal can land in the middle of an
// allocation or a print, where calling either again is not allowed.
extern "C" void onSignal(int sig) {
    gSignal.store(sig);
    gStop.store(true);
}

using vs::cli::UsageError;
using vs::cli::wholeNumberArg;

// Serves both the help text and the unknown-game message, so the two follow the same list of
// shipped games.
std::string gameKeys() {
    std::string s;
    for (const auto& g : shippedGames()) s += (s.empty() ? "" : ", ") + std::string(g.key);
    return s;
}

// Throws a std::runtime_error at the first step that fails. The target is touched only by the
// final rename, so after a failure it still holds whatever it held before.
void writeFile(const std::string& path, const std::string& content) {
    // Written beside the target and renamed, so that a reader never sees half a file.
    const std::string tmp = path + ".part";
    {
        // The enclosing block closes the stream before the rename below. Binary mode keeps line
        // ends as they are on platforms that would translate them.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        if (!f) throw std::runtime_error("cannot write " + tmp);
        f << content;
        // The flush brings out errors that buffering hides, such as a full disk; the destructor
        // would close the file without reporting them.
        if (!f.flush()) throw std::runtime_error("cannot write " + tmp);
    }
    // The temporary name differs only by its suffix, so both names lie in the same folder and the
    // rename never has to cross file systems.
    if (std::rename(tmp.c_str(), path.c_str()) != 0) throw std::runtime_error("cannot rename " + tmp + " to " + path);
}

// Where a result goes besides stdout; an empty path means that this output was not asked for. The
// option parser writes straight into the fields, so an instance must live until parsing is over.
struct Outputs {
    bool json = false;
    std::string out;
    std::string svg;
    std::string csv;
};

// Prints first and writes files afterwards, so a file that cannot be written does not cost the
// user the printed result. `speed` is empty for a merge, which plays nothing itself.
void emit(const Result& r, const std::optional<Speed>& speed, const Outputs& o) {
    // Rendered once for both uses, so --json and --out give the same bytes.
    const std::string json = resultJson(r, speed);
    if (o.json) std::fputs(json.c_str(), stdout);
    else std::fputs(resultText(r, speed).c_str(), stdout);
    // Pushes the result out before the file writes below, which may throw.
    std::fflush(stdout);
    if (!o.out.empty()) writeFile(o.out, json);
    if (!o.svg.empty()) writeFile(o.svg, resultSvg(r));
    if (!o.csv.empty()) {
        // Makes missing parent folders too and accepts a folder that already exists.
        std::filesystem::create_directories(o.csv);
        for (const auto& [name, table] : resultCsv(r)) writeFile(o.csv + "/" + name, table);
    }
}

// Called once for the plain run and once for the merge subcommand, each with its own Outputs, so
// options given after `merge` do not mix with those of the run.
void addOutputs(CLI::App& app, Outputs& o, const char* svgHelp) {
    app.add_flag("--json", o.json, "print the result as JSON instead of text");
    app.add_option("--out", o.out, "also write the result as JSON to FILE");
    app.add_option("--svg", o.svg, svgHelp);
    app.add_option("--csv", o.csv,
                   "write each table (figures with their intervals, symbols, win distribution, return split, "
                   "running return, provenance) as a CSV file into folder DIR");
}

// The largest pool (either way from zero) a session may start with, in account units.
constexpr double kMaxPool = 1e15;

// Declares the options, bound by reference to the locals here, and passes cli.run a lambda that
// reads those locals once they are filled. The lambda's value is the exit status: 0 for a finished
// run, a whole merge or a list of missing jobs, 3 for a partial merge, 128 plus the signal number
// for an interrupted run.
int mainChecked(int argc, char** argv) {
    vs::cli::CommandLine cli("varento-parsheet",
                             "Par sheet of a slot game: simulated paid spins beside the exact figures.\n"
                             "Games: " + gameKeys(),
                             "usage: varento-parsheet GAME SPINS [options] | merge FILES...");
    CLI::App& app = cli.app();
    RunPlan run;
    // Kept as text because the lambda checks these itself: the pool may be a word, and the job is
    // a pair of numbers.
    std::string spinsText, sessionText = std::to_string(kDefaultSessionSpins), poolText = "20000", jobText;
    // Zero lines stands for all lines of the game, which is not known until GAME has been looked
    // up.
    std::int64_t bet = 1, lines = 0, gambleSteps = 0, stream = kDefaultStream;
    // hardware_concurrency may return 0 when the core count is unknown; the floor of 1 keeps the
    // default within the option's range.
    std::int64_t threads = std::max(1u, std::thread::hardware_concurrency());
    bool quiet = false;
    Outputs outputs;
    app.add_option("GAME", run.game, "lumarel, fervelo, varento, tessaril, brasko or dukarim");
    app.add_option("SPINS", spinsText, "paid spins of the whole run");
    // Text again, because seeds above 2^63 - 1 do not fit the signed 64-bit type of the other
    // number options.
    std::string seedText = "1";
    app.add_option("--seed", seedText, "the run's seed, 0 to 2^64 - 1 (default 1)");
    app.add_option("--session", sessionText,
                   "paid spins of one session, a terminal whose pool starts at --pool (default 1000000)");
    app.add_option("--pool", poolText, "pool at each session's start in account units, or unlimited (default 20000)");
    cli.number<std::int64_t>("--bet", bet, 1, 1'000'000, "bet per line");
    cli.number<std::int64_t>("--lines", lines, 0, 1000, "lines played, one of the game's line choices (default all)");
    cli.number<std::int64_t>("--gamble-steps", gambleSteps, 0, kMaxGambleSteps,
                             "double each win up to K times before taking it");
    cli.number<std::int64_t>("--stream", stream, 1, 2,
                             "how the run reads its random stream: 2 draws each reel's column from one value "
                             "(default), 1 each symbol as the game does, the sums of earlier versions' runs");
    cli.number<std::int64_t>("--threads", threads, 1, 1024,
                             "worker threads; changes only the speed (default: the machine's cores)");
    app.add_option("--job", jobText, "K/N: run only the K-th of N equal parts of the run's sessions");
    addOutputs(app, outputs, "write the win distribution and the running return to FILE as SVG");
    app.add_flag("--quiet", quiet, "no progress on stderr");
    std::string missingDir;
    std::int64_t jobCount = 0;
    app.add_option("--missing", missingDir,
                   "print, one a line, the jobs of --jobs N without a whole result of this run in DIR "
                   "(DIR/part-K.json: absent, unreadable, of another run or job, or interrupted), the reasons on "
                   "stderr; plays nothing");
    // The range starts at 1, so a jobCount of 0 in the lambda can only mean that the option was
    // not given.
    cli.number<std::int64_t>("--jobs", jobCount, 1, 1'000'000, "N for --missing");
    CLI::App* merge = app.add_subcommand("merge", "add up job results into the result of the whole run");
    std::vector<std::string> files;
    Outputs mergeOutputs;
    merge->add_option("FILES", files, "result files of jobs of one run, or folders of part-K.json files")->required();
    addOutputs(*merge, mergeOutputs, "write the picture to FILE as SVG");
    // A plain run has no subcommand. GAME and SPINS therefore cannot be marked as required, or
    // `merge` would be refused for lacking them; the lambda checks them instead.
    app.require_subcommand(0, 1);

    return cli.run(argc, argv, [&] {
        if (*merge) {
            const Result r = mergeFiles(files);
            emit(r, std::nullopt, mergeOutputs);
            if (!r.partial) return 0;
            // The result stands, marked partial; the status tells a script to run the rest.
            if (!r.missingJobs.empty())
                std::fprintf(stderr, "partial merge: %zu of %d jobs missing: %s\n", r.missingJobs.size(), r.jobCount,
                             jobRanges(r.missingJobs).c_str());
            if (!r.partialJobs.empty())
                std::fprintf(stderr, "partial merge: jobs interrupted: %s\n", jobRanges(r.partialJobs).c_str());
            // With a job count of zero there are no job numbers to name, so neither list above can
            // explain why the result is partial.
            if (r.jobCount == 0) std::fprintf(stderr, "partial merge: the run was interrupted\n");
            return 3;
        }
        if (run.game.empty() || spinsText.empty()) throw UsageError("GAME and SPINS are needed (or merge FILES...)");
        const GameEntry* game = findShippedGame(run.game);
        if (!game) throw UsageError("unknown game " + run.game + "; games: " + gameKeys());
        run.spins = wholeNumberArg(spinsText, "SPINS", 1, kMaxSpins);
        const auto seed = vs::cli::wholeNumberUnsigned(seedText, 0, std::numeric_limits<std::uint64_t>::max());
        if (!seed) throw UsageError("--seed must be a whole number from 0 to 2^64 - 1, not \"" + seedText + "\"");
        run.seed = *seed;
        run.sessionLength = wholeNumberArg(sessionText, "--session", 1, kMaxSpins);
        if (poolText == "unlimited") {
            run.unlimitedPool = true;
        } else {
            // A stored pool can be below zero: such a terminal refuses every win.
            const auto pool = vs::cli::decimalNumber(poolText, -kMaxPool, kMaxPool);
            if (!pool)
                throw UsageError("--pool needs unlimited or an amount from -1e15 to 1e15, not \"" + poolText + "\"");
            run.pool = *pool;
        }
        // Fits an int, since the option accepts at most 1,000,000.
        run.bet = static_cast<int>(bet);
        const auto& choices = game->rules().tables().selectableLines;
        // The default goes through the same check against the game's line choices as a number the
        // user typed.
        if (lines == 0) lines = game->rules().lineCount();
        if (std::find(choices.begin(), choices.end(), lines) == choices.end()) {
            std::string list;
            for (int c : choices) list += (list.empty() ? "" : ", ") + std::to_string(c);
            throw UsageError("--lines must be one of " + list + " for " + run.game);
        }
        run.lines = static_cast<int>(lines);
        run.gambleSteps = static_cast<int>(gambleSteps);
        run.stream = static_cast<int>(stream);
        std::optional<JobPlan> job;
        if (!jobText.empty()) {
            const auto slash = jobText.find('/');
            if (slash == std::string::npos) throw UsageError("--job needs K/N, not \"" + jobText + "\"");
            JobPlan j;
            // N is read first because it is the upper bound for K. For "3/10" the slash is at
            // position 1, so "10" gives the count and "3" is then accepted within 1 to 10, while
            // "11/10" is refused.
            j.count = static_cast<int>(wholeNumberArg(jobText.substr(slash + 1), "N of --job", 1, 1'000'000));
            j.index = static_cast<int>(wholeNumberArg(jobText.substr(0, slash), "K of --job", 1, j.count));
            // Jobs are cut at session boundaries, so more jobs than sessions would leave some with
            // nothing to play: with 5 sessions, "1/6" is refused.
            if (j.count > run.sessions())
                throw UsageError("--job " + jobText + ": the run has only " + std::to_string(run.sessions()) +
                                 " sessions");
            job = j;
        }

        // Entered when either option is present, so that one given without the other is reported
        // rather than ignored.
        if (!missingDir.empty() || jobCount > 0) {
            if (missingDir.empty() || jobCount == 0) throw UsageError("--missing DIR and --jobs N go together");
            if (jobCount > run.sessions())
                throw UsageError("--jobs " + std::to_string(jobCount) + ": the run has only " +
                                 std::to_string(run.sessions()) + " sessions");
            // Bare job numbers go to stdout and the reasons to stderr, so a script can read the
            // list without parsing sentences.
            findMissingJobs(run, static_cast<int>(jobCount), missingDir, [](int k, const std::string& why) {
                std::printf("%d\n", k);
                std::fprintf(stderr, "%s\n", why.c_str());
            });
            return 0;
        }
        // Installed only now, so a signal during parsing, a merge or --missing still ends the
        // program in the default way.
        std::signal(SIGINT, onSignal);
        std::signal(SIGTERM, onSignal);
        Speed speed;
        // Needed before the run, because one of its figures decides a setting in RunControl; the
        // whole set is attached to the result afterwards.
        const ExactFigures exact = exactFor(run);
        Result r = runSessions(run, job,
                               RunControl{static_cast<int>(threads), exact.baseScreenBonusRtp > 0, quiet, &gStop},
                               speed);
        r.exact = exact;
        // Also reached after an interruption, so the sessions played so far are printed and
        // written to the files.
        emit(r, speed, outputs);
        if (gSignal.load() != 0) {
            std::fprintf(stderr, "interrupted: the partial result above is marked partial\n");
            // The shell's convention for a program ended by a signal: SIGINT (2) gives 130 and
            // SIGTERM (15) gives 143.
            return 128 + gSignal.load();
        }
        return 0;
    });
}

}  // namespace

int main(int argc, char** argv) { return mainChecked(argc, argv); }
