// The par-sheet tool: figures fixed by the seed and the run's sessions alone
// (never by the thread count), jobs whose merge is the whole run, the pool's
// cost counted, and clear refusals of bad input.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

struct ToolRun {
    // Stays -1 when the tool could not be started or did not exit normally, so it can't be
    // mistaken for an exit code.
    int status = -1;
    std::string out;
};

const std::string kTool = std::string(VS_TOOLS_DIR) + "/varento-parsheet";

// Error texts need stderr merged in, while JSON output needs it dropped, as a stray message would
// break parsing and comparison. The arguments pass through a shell, which splits them at spaces.
ToolRun run(const std::string& args, bool withStderr = true) {
    const std::string cmd = kTool + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.out += buf.data();
    // pclose waits for the command and returns a wait status, not the exit code; the code has to
    // be unpacked from it.
    const int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The result without its speed line: what a seed and a run definition fix.
std::string withoutSpeed(const std::string& json) {
    // Works on text, so it relies on the speed entry standing on a line of its own with no
    // indentation. Each kept line gets a newline, even a last one that had none.
    std::istringstream in(json);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("\"speed\":", 0) != 0) out += line + "\n";
    return out;
}

// Throws on text that isn't JSON, which fails the calling test.
Json parsed(const std::string& json) { return Json::parse(json); }


class ParsheetTool : public testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp before dir is set, yet TearDown still runs; that is why
        // TearDown checks for an empty path.
        if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "build the varento-parsheet target first";
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name holds a slash
        // Process id and test name together keep tests that run at the same time in separate
        // processes out of each other's folders.
        dir = std::filesystem::temp_directory_path() / ("parsheet-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    std::string file(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(ParsheetTool, ThreadsChangeOnlyTheSpeed) {
    const std::string args = "varento 30000 --session 2500 --seed 9 --json --quiet";
    // Stderr is dropped so that the two outputs can be compared as plain text.
    const ToolRun one = run(args + " --threads 1", false);
    const ToolRun four = run(args + " --threads 4", false);
    ASSERT_EQ(one.status, 0) << one.out;
    EXPECT_EQ(withoutSpeed(one.out), withoutSpeed(four.out));
    EXPECT_EQ(parsed(four.out)["speed"]["threads"], 4);
    const Json j = parsed(one.out);
    // 30000 spins in sessions of 2500 make 12 sessions, whatever the number of threads.
    EXPECT_EQ(j["provenance"]["sessions"], 12);
    EXPECT_EQ(j["sums"]["paid_spins"], 30000);
    EXPECT_GT(j["sums"]["bonuses"].get<int>(), 0) << "the run should reach free games";
    // A different seed has to change the result; otherwise the equality above could hold for a
    // tool that ignores its seed.
    EXPECT_NE(withoutSpeed(one.out), withoutSpeed(run("varento 30000 --session 2500 --seed 10 --json --quiet", false).out));
    EXPECT_NE(withoutSpeed(one.out), withoutSpeed(run("varento 30000 --session 3000 --seed 9 --json --quiet", false).out))
        << "the session length is part of what a run models";
}

// The sums of short runs, pinned: the streams, the sessions and the draw stay
// the same bit for bit however the simulation is made faster.
struct Pinned {
    // Starts with the game's key followed by a space, because the test's name is cut from this
    // text.
    const char* args;
    std::int64_t freeSpins;
    // Both sums are compared as strings, the form in which the JSON carries them, so no digit is
    // lost to floating point.
    const char* won;
    const char* wonSquares;
    std::int64_t largestWin;
};

class ParsheetPinned : public ParsheetTool, public testing::WithParamInterface<Pinned> {};

TEST_P(ParsheetPinned, SumsOfAShortRun) {
    const Pinned& p = GetParam();
    // Three sessions on two threads: the pinned sums must not depend on which thread takes the
    // third one.
    const ToolRun r = run(std::string(p.args) + " --session 10000 --seed 5 --json --quiet --threads 2", false);
    ASSERT_EQ(r.status, 0) << r.out;
    const Json s = parsed(r.out)["sums"];
    EXPECT_EQ(s["free_spins"].get<std::int64_t>(), p.freeSpins);
    EXPECT_EQ(s["won"].get<std::string>(), p.won);
    EXPECT_EQ(s["won_squares"].get<std::string>(), p.wonSquares);
    EXPECT_EQ(s["largest_round"]["win"].get<std::int64_t>(), p.largestWin);
}

// Names each case after its game, the text before the first space. GoogleTest wants these names
// unique, so a second case for the same game needs another naming rule.
INSTANTIATE_TEST_SUITE_P(Games, ParsheetPinned,
                         testing::Values(Pinned{"lumarel 30000", 3285, "256931", "216705865", 8436},
                                         Pinned{"fervelo 30000", 0, "122285", "15238475", 1010},
                                         Pinned{"varento 30000 --lines 5", 2480, "139840", "40872850", 2025},
                                         Pinned{"tessaril 30000 --bet 3", 1775, "697830", "783594900", 10065},
                                         Pinned{"brasko 30000 --gamble-steps 2", 0, "124140", "35607600", 1600},
                                         Pinned{"dukarim 30000 --pool 5000", 3210, "251568", "206681032", 8328}),
                         [](const auto& info) { return std::string(info.param.args).substr(0, std::string(info.param.args).find(' ')); });

TEST_F(ParsheetTool, JobsMergeIntoTheWholeRun) {
    const std::string args = "varento 36000 --session 4000 --seed 3 --quiet";
    const ToolRun whole = run(args + " --json --threads 2", false);
    ASSERT_EQ(whole.status, 0) << whole.out;
    // Nine sessions split into three jobs of three. Each job writes its part to a file, which the
    // merges below read.
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(run(args + " --job " + std::to_string(k) + "/3 --out " + file("part" + std::to_string(k) + ".json")).status, 0);
    const Json part = parsed(vs::test::fileBytes(file("part2.json")));
    EXPECT_EQ(part["job"]["first_session"], 3);
    // The last session is an exclusive end: job 2 runs sessions 3, 4 and 5, which is 3 * 4000 =
    // 12000 paid spins.
    EXPECT_EQ(part["job"]["last_session"], 6);
    EXPECT_EQ(part["sums"]["paid_spins"], 12000);
    // The parts are given out of order on purpose, as the merge must not depend on the order of
    // its arguments.
    const ToolRun merged = run("merge " + file("part3.json") + " " + file("part1.json") + " " + file("part2.json") + " --json");
    ASSERT_EQ(merged.status, 0) << merged.out;
    // The merged output is compared unfiltered, so it must carry no speed line of its own and
    // match the whole run in everything else.
    EXPECT_EQ(withoutSpeed(whole.out), merged.out);

    // Leaving a job out is allowed and still exits with 0; the partial flag is what tells the
    // reader.
    const ToolRun two = run("merge " + file("part1.json") + " " + file("part2.json") + " --json");
    ASSERT_EQ(two.status, 0) << two.out;
    EXPECT_TRUE(parsed(two.out)["partial"].get<bool>()) << "a merge without every job is partial";

    // Same run definition except for the seed. Its sessions come from other streams, so they can't
    // complete parts 1 and 2.
    ASSERT_EQ(run("varento 36000 --session 4000 --seed 4 --quiet --job 3/3 --out " + file("other.json")).status, 0);
    // Two merges that must be refused: parts of different runs, and one part given twice, which
    // would count its sessions double.
    for (const std::string& files : {file("part1.json") + " " + file("part2.json") + " " + file("other.json"),
                                     file("part1.json") + " " + file("part1.json")}) {
        const ToolRun bad = run("merge " + files);
        EXPECT_EQ(bad.status, 2) << bad.out;
    }
}

TEST_F(ParsheetTool, SimulatedFiguresAgreeWithTheExactOnesWithoutAPoolLimit) {
    // The exact figures know no pool, so the simulation can be held against them only when no win
    // is refused.
    const ToolRun r = run("brasko 200000 --seed 3 --session 50000 --pool unlimited --json --quiet", false);
    ASSERT_EQ(r.status, 0) << r.out;
    const Json j = parsed(r.out);
    const Json& f = j["figures"];
    const double rtp = f["rtp"]["value"], lo = f["rtp"]["ci95"][0], hi = f["rtp"]["ci95"][1];
    const double exact = j["exact"]["rtp"];
    // The tolerance is twice the full width of the 95 % interval, four times its half-width, so
    // the check catches wrong figures rather than ordinary scatter.
    EXPECT_NEAR(rtp, exact, 2 * (hi - lo)) << r.out;
    // The same forced share that the outcome control tests expect of Brasko, about 0.215.
    EXPECT_NEAR(f["forced_nowin_share"]["value"].get<double>(), 26.0 / 121, 0.01);
    EXPECT_EQ(f["pool"]["refused_paid_share"]["value"].get<double>(), 0);
    double shares = 0;
    for (const auto& b : f["win_distribution"]) shares += b["share"]["value"].get<double>();
    // The shares must add up to 1, so a round missing from the bins or counted in two of them
    // would show.
    EXPECT_NEAR(shares, 1, 1e-12);
    EXPECT_EQ(j["exact"]["lines"], 5);
}

// At a stake of 90 units a bet adds 85.5, and 20000 bets add 1710000. That just brings the smaller
// debt to 0 and never above it.
TEST_F(ParsheetTool, AnEmptyOrNegativePoolCountsEveryRefusedSpin) {
    // Each bet feeds the pool 95 % of its stake: these stay at or below 0 all session.
    for (const char* pool : {"-1710000", "-1e9"}) {
        SCOPED_TRACE(pool);
        const ToolRun r = run(std::string("varento 20000 --session 5000 --json --quiet --pool ") + pool, false);
        ASSERT_EQ(r.status, 0) << r.out;
        const Json s = parsed(r.out)["sums"];
        EXPECT_EQ(s["won"], "0");
        // With nothing payable, a paid spin is either forced to lose or refused, and the two
        // counts must cover the whole run.
        EXPECT_EQ(s["refused_paid"].get<std::int64_t>() + s["forced_nowin"].get<std::int64_t>(), 20000);
        // A refused spin must end on the fallback screen, so the two counters can't drift apart.
        EXPECT_EQ(s["fallback_paid"], s["refused_paid"]);
    }
}

TEST_F(ParsheetTool, TheDoubleUpKeepsItsShareOfEachWin) {
    const ToolRun r = run("brasko 200000 --seed 8 --session 50000 --pool unlimited --gamble-steps 1 --json --quiet", false);
    ASSERT_EQ(r.status, 0) << r.out;
    const Json j = parsed(r.out);
    const Json& f = j["figures"];
    // A won step doubles the stake, so one step returns 2 * 0.47 = 0.94 of a win on average; that
    // is the factor in the next check.
    EXPECT_NEAR(f["double_up"]["step_win_rate"]["value"].get<double>(), 0.47, 0.01);
    EXPECT_NEAR(j["exact"]["rtp_with_double_up"].get<double>(), 0.94 * j["exact"]["rtp"].get<double>(), 1e-15);
    const double hi = f["rtp"]["ci95"][1], lo = f["rtp"]["ci95"][0];
    EXPECT_NEAR(f["rtp"]["value"].get<double>(), j["exact"]["rtp_with_double_up"].get<double>(), 2 * (hi - lo));
    // Each winning round enters the double-up once, and losing rounds never do.
    EXPECT_EQ(j["sums"]["gamble_rounds"], j["sums"]["hits"]);
}

TEST_F(ParsheetTool, TextSaysThePoolIsLimitedAndSvgDrawsTheRun) {
    const ToolRun r = run("tessaril 40000 --session 10000 --lines 3 --quiet --svg " + file("run.svg"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("LIMITED"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("on 3 lines"), std::string::npos);
    const std::string svg = vs::test::fileBytes(file("run.svg"));
    // Searching backwards from position 0 tests for a prefix, so nothing may come before the svg
    // element.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(svg.find("href"), std::string::npos) << "the picture stands alone";
}

TEST_F(ParsheetTool, ASignalEndsTheRunWithAPartialResult) {
    // A shell without job control starts background commands with SIGINT ignored, so the signal
    // takes effect only in a program that sets its own handler. The spin count is far too large to
    // finish in 2.5 seconds, and --quiet is left out so that progress reaches err.txt.
    const std::string cmd = kTool + " brasko 100000000000 --session 1000000 --threads 2 --out " + file("p.json") +
                            " >/dev/null 2>" + file("err.txt") + " & pid=$!; sleep 2.5; kill -INT $pid; wait $pid";
    const int st = std::system(cmd.c_str());
    // 130 is 128 plus SIGINT's number 2, and wait hands it on as the shell's own status. A process
    // simply killed would give 130 too, so the partial file below is the real proof.
    EXPECT_EQ(WEXITSTATUS(st), 130);
    const Json j = parsed(vs::test::fileBytes(file("p.json")));
    EXPECT_TRUE(j["partial"].get<bool>());
    EXPECT_GT(j["sums"]["paid_spins"].get<std::int64_t>(), 0);
    EXPECT_NE(vs::test::fileBytes(file("err.txt")).find("paid spins"), std::string::npos) << "progress on stderr";
}

TEST_F(ParsheetTool, HelpAndVersionStartNoWork) {
    const ToolRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--session"), std::string::npos);
    const ToolRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("varento-parsheet ", 0), 0u) << version.out;
    // Help wins even after a complete run definition: the summary of a run must not appear.
    EXPECT_EQ(run("lumarel 100 --help").out.find("paid spins in"), std::string::npos);
}

TEST_F(ParsheetTool, BadInputIsAUsageError) {
    struct Case {
        const char* args;
        // A piece of the message that names the faulty argument, so a refusal for some other
        // reason doesn't pass.
        const char* says;
    };
    // The cases sit at the edges: 5/4 and 0/4 lie just outside the job range, 1/5 asks for five
    // jobs from four sessions, and 18446744073709551616 is 2^64, one more than an unsigned 64-bit
    // seed can hold.
    for (const Case& c : {Case{"nosuchgame 10", "unknown game"}, Case{"lumarel 10 --frobnicate", "frobnicate"},
                          Case{"lumarel -5", "SPINS"}, Case{"lumarel 0", "SPINS"},
                          Case{"lumarel 99999999999999999999", "SPINS"}, Case{"lumarel 10 --session -1", "--session"},
                          Case{"lumarel 10 --session 0", "--session"}, Case{"lumarel 10 --pool lots", "--pool"},
                          Case{"lumarel 10 --lines 2", "--lines"}, Case{"fervelo 10 --lines 3", "--lines"},
                          Case{"lumarel 10 --gamble-steps 6", "--gamble-steps"},
                          Case{"lumarel 4000 --session 1000 --job 5/4", "--job"},
                          Case{"lumarel 4000 --session 1000 --job 0/4", "--job"},
                          Case{"lumarel 4000 --session 1000 --job 1/5", "sessions"},
                          Case{"lumarel 4000 --job 1-4", "--job"}, Case{"merge /no/such/file.json", "cannot read"},
                          Case{"lumarel 10 --seed -1", "--seed"}, Case{"lumarel 10 --seed 18446744073709551616", "--seed"},
                          Case{"", "GAME"}}) {
        SCOPED_TRACE(c.args);
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << r.out;
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

}  // namespace
