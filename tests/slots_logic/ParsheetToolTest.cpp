// The par-sheet tool: figures fixed by the seed and the run's sessions alone
// (never by the thread count), jobs whose merge is the whole run, the pool's
// cost counted, and clear refusals of bad input.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "support/TempFolder.h"

namespace {

using Json = nlohmann::json;

// Exit status and captured text of one run. The status stays -1 when the pipe cannot be opened or
// the process does not exit normally, so checks against 0, 2 or 3 fail in both cases.
struct ToolRun {
    int status = -1;
    std::string out;
};

// VS_TOOLS_DIR has to be a string literal given by the build. The path goes into shell commands
// without quotes, so it must not hold spaces.
const std::string kTool = std::string(VS_TOOLS_DIR) + "/varento-parsheet";

// The command goes through the shell, which splits args at spaces. With stderr merged in, a test
// can look for messages in out; tests that parse JSON pass false, so that nothing written to
// stderr ends up inside the text to parse.
ToolRun run(const std::string& args, bool withStderr = true) {
    const std::string cmd = kTool + " " + args + (withStderr ? " 2>&1" : " 2>/dev/null");
    ToolRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    // A line longer than 4095 characters arrives in several pieces, and appending each piece joins
    // it again.
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.out += buf.data();
    const int st = pclose(p);
    // pclose gives a wait status, not an exit code, and WEXITSTATUS means something only after a
    // normal exit.
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

// The result without its speed line: what a seed and a run definition fix.
std::string withoutSpeed(const std::string& json) {
    // Works line by line: the speed entry is dropped only if its key starts the line and its whole
    // value stands on that line. Each kept line gets a newline back, so a text without a final
    // newline gains one.
    std::istringstream in(json);
    std::string line, out;
    while (std::getline(in, line))
        if (line.rfind("\"speed\":", 0) != 0) out += line + "\n";
    return out;
}

// Throws on text that is not JSON, which ends the test with a parse error. That is why callers
// mostly assert the status first, with the output as the message.
Json parsed(const std::string& json) { return Json::parse(json); }


// Gives each test a folder of its own, made before the body and removed after it, so files of one
// test cannot be taken for those of another.
class ParsheetTool : public testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp at once, so the body does not run and dir stays empty.
        if (!std::filesystem::exists(kTool)) GTEST_SKIP() << "build the varento-parsheet target first";
        std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');  // a parameterised test's name holds a slash
        // Process id and test name together keep tests run in parallel apart, for example
        // parsheet-test-4711-SumsOfAShortRun-lumarel_stream1.
        dir = std::filesystem::temp_directory_path() / ("parsheet-test-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // TearDown also runs after a skipped SetUp, when dir is still empty and there is nothing
        // to remove.
        if (!dir.empty()) std::filesystem::remove_all(dir);
    }
    // Only builds the path and creates nothing, so it serves both for files the tool is to write
    // and for files a test reads back.
    std::string file(const std::string& name) const { return (dir / name).string(); }
    std::filesystem::path dir;
};

TEST_F(ParsheetTool, ThreadsChangeOnlyTheSpeed) {
    const std::string args = "varento 30000 --session 2500 --seed 9 --json --quiet";
    const ToolRun one = run(args + " --threads 1", false);
    const ToolRun four = run(args + " --threads 4", false);
    ASSERT_EQ(one.status, 0) << one.out;
    EXPECT_EQ(withoutSpeed(one.out), withoutSpeed(four.out));
    EXPECT_EQ(parsed(four.out)["speed"]["threads"], 4);
    const Json j = parsed(one.out);
    // 30000 spins in sessions of 2500 make 12 sessions, which leaves work to share among four
    // threads.
    EXPECT_EQ(j["provenance"]["sessions"], 12);
    EXPECT_EQ(j["sums"]["paid_spins"], 30000);
    EXPECT_GT(j["sums"]["bonuses"].get<int>(), 0) << "the run should reach free games";
    EXPECT_NE(withoutSpeed(one.out), withoutSpeed(run("varento 30000 --session 2500 --seed 10 --json --quiet", false).out));
    EXPECT_NE(withoutSpeed(one.out), withoutSpeed(run("varento 30000 --session 3000 --seed 9 --json --quiet", false).out))
        << "the session length is part of what a run models";
}

// The sums of short runs, pinned: the streams, the sessions and the draw stay
// the same bit for bit however the simulation is made faster. Stream 1 holds
// the sums of the runs before stream 2 drew whole columns.
struct Pinned {
    // One pinned run. The text in args must begin with the game's name, because the test's name is
    // cut from it. The two win sums are text because the JSON holds them as strings.
    const char* args;
    int stream;
    std::int64_t freeSpins;
    const char* won;
    const char* wonSquares;
    std::int64_t largestWin;
};

class ParsheetPinned : public ParsheetTool, public testing::WithParamInterface<Pinned> {};

TEST_P(ParsheetPinned, SumsOfAShortRun) {
    const Pinned& p = GetParam();
    // 30000 spins in sessions of 10000 are three sessions on two threads, so the pinned sums also
    // cover adding up results from more than one thread.
    const ToolRun r = run(std::string(p.args) + " --session 10000 --seed 5 --json --quiet --threads 2 --stream " +
                              std::to_string(p.stream),
                          false);
    ASSERT_EQ(r.status, 0) << r.out;
    const Json j = parsed(r.out);
    EXPECT_EQ(j["provenance"]["stream"], p.stream);
    const Json s = j["sums"];
    EXPECT_EQ(s["free_spins"].get<std::int64_t>(), p.freeSpins);
    EXPECT_EQ(s["won"].get<std::string>(), p.won);
    EXPECT_EQ(s["won_squares"].get<std::string>(), p.wonSquares);
    EXPECT_EQ(s["largest_round"]["win"].get<std::int64_t>(), p.largestWin);
}

// One row for each game and stream. A change meant only to make the simulation faster must leave
// all of these numbers alone; a differing sum means the draws or their use have changed.
INSTANTIATE_TEST_SUITE_P(Games, ParsheetPinned,
                         testing::Values(Pinned{"lumarel 30000", 1, 3285, "256931", "216705865", 8436},
                                         Pinned{"fervelo 30000", 1, 0, "122285", "15238475", 1010},
                                         Pinned{"varento 30000 --lines 5", 1, 2480, "139840", "40872850", 2025},
                                         Pinned{"tessaril 30000 --bet 3", 1, 1775, "697830", "783594900", 10065},
                                         Pinned{"brasko 30000 --gamble-steps 2", 1, 0, "124140", "35607600", 1600},
                                         Pinned{"dukarim 30000 --pool 5000", 1, 3210, "251568", "206681032", 8328},
                                         Pinned{"lumarel 30000", 2, 3015, "239237", "155369287", 3924},
                                         Pinned{"fervelo 30000", 2, 0, "122000", "16825950", 1000},
                                         Pinned{"varento 30000 --lines 5", 2, 2360, "135340", "29361750", 1580},
                                         Pinned{"tessaril 30000 --bet 3", 2, 1770, "706095", "828060525", 10875},
                                         Pinned{"brasko 30000 --gamble-steps 2", 2, 0, "111880", "37715200", 3000},
                                         Pinned{"dukarim 30000 --pool 5000", 2, 2985, "236337", "148001099", 3924}),
                         [](const auto& info) {
                             const std::string args = info.param.args;
                             return args.substr(0, args.find(' ')) + "_stream" + std::to_string(info.param.stream);
                         });

// Stream 2 draws the columns with the chances of stream 1: for every game its
// return and its bonus trigger rate hold the exact figures within their
// intervals, and its hit rate (which has no exact figure) agrees with stream
// 1's within the interval of their difference.
TEST_F(ParsheetTool, BothStreamsAgreeWithTheExactFiguresInEveryGame) {
    for (const char* game : {"lumarel", "fervelo", "varento", "tessaril", "brasko", "dukarim"}) {
        SCOPED_TRACE(game);
        // The pool is unlimited because the exact figures are worked out for that case; a limited
        // pool refuses wins and would pull the simulated return away from them.
        const std::string args = std::string(game) + " 400000 --session 50000 --seed 12 --pool unlimited --json --quiet --threads 4";
        // The second run leaves out --stream on purpose, so that the check below also proves the
        // default.
        const ToolRun one = run(args + " --stream 1", false), two = run(args, false);
        ASSERT_EQ(one.status, 0) << one.out;
        ASSERT_EQ(two.status, 0) << two.out;
        const Json j1 = parsed(one.out), j2 = parsed(two.out);
        EXPECT_EQ(j2["provenance"]["stream"], 2) << "stream 2 is the default";
        // Equal totals would suggest that --stream had no effect, and the comparison of the two
        // streams would then prove nothing.
        EXPECT_NE(j1["sums"]["won"], j2["sums"]["won"]) << "the streams are read differently";
        const Json& f = j2["figures"];
        const Json& exact = j2["exact"];
        // Twelve figures each inside a 95 % interval would fail one seed in two
        // by chance alone: each is held to its 99.9 % interval, the 95 % one
        // widened by 3.29 / 1.96.
        constexpr double kWiden = 3.29 / 1.96;
        for (const auto& [figure, value] : {std::pair{f["rtp"], exact["rtp"]}, std::pair{f["bonus"]["trigger_rate"], exact["bonus_trigger_rate"]}}) {
            // Half the interval's width: an interval from 0.90 to 0.94 gives 0.02, and widened by
            // about 1.68 it allows a distance of about 0.034 from the exact value.
            const double half = (figure["ci95"][1].get<double>() - figure["ci95"][0].get<double>()) / 2;
            EXPECT_NEAR(figure["value"].get<double>(), value.get<double>(), kWiden * half) << figure;
        }
        const Json& h1 = j1["figures"]["hit_rate"];
        const Json& h2 = f["hit_rate"];
        const double w1 = (h1["ci95"][1].get<double>() - h1["ci95"][0].get<double>()) / 2;
        const double w2 = (h2["ci95"][1].get<double>() - h2["ci95"][0].get<double>()) / 2;
        // Errors of two separate estimates add as squares: half-widths of 0.003 and 0.004 give
        // 0.005 for their difference, not 0.007.
        EXPECT_NEAR(h1["value"].get<double>(), h2["value"].get<double>(), kWiden * std::hypot(w1, w2));
    }
}

TEST_F(ParsheetTool, JobsMergeIntoTheWholeRun) {
    // 36000 spins in sessions of 4000 are nine sessions, so each of the three jobs gets three
    // whole sessions.
    const std::string args = "varento 36000 --session 4000 --seed 3 --quiet";
    const ToolRun whole = run(args + " --json --threads 2", false);
    ASSERT_EQ(whole.status, 0) << whole.out;
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(run(args + " --job " + std::to_string(k) + "/3 --out " + file("part" + std::to_string(k) + ".json")).status, 0);
    const Json part = parsed(vs::test::fileBytes(file("part2.json")));
    // Sessions count from 0 and last_session is one past the end: job 2 plays sessions 3, 4 and 5,
    // which are 3 x 4000 = 12000 spins.
    EXPECT_EQ(part["job"]["first_session"], 3);
    EXPECT_EQ(part["job"]["last_session"], 6);
    EXPECT_EQ(part["sums"]["paid_spins"], 12000);
    // The parts are given out of order, because the merge has to sort out the jobs by their
    // content and not by their place on the command line.
    const ToolRun merged = run("merge " + file("part3.json") + " " + file("part1.json") + " " + file("part2.json") + " --json");
    ASSERT_EQ(merged.status, 0) << merged.out;
    // Compared as text. The merge output is taken as it is, so it must hold no speed line of its
    // own.
    EXPECT_EQ(withoutSpeed(whole.out), merged.out);

    const ToolRun two = run("merge " + file("part1.json") + " " + file("part2.json") + " --json", false);
    // Status 3 marks a usable but incomplete merge, apart from 2, which refuses the input.
    EXPECT_EQ(two.status, 3) << "a merge without every job says so in its status";
    const Json partial = parsed(two.out);
    EXPECT_TRUE(partial["partial"].get<bool>()) << "a merge without every job is partial";
    EXPECT_EQ(partial["job"]["missing"], Json::array({3}));
    // Jobs 1 and 2 cover the first 2 x 12000 spins; a running return cannot go on past a gap.
    EXPECT_EQ(partial["sums"]["series"].back()[0], 24000) << "the running return stops before the missing job";
    EXPECT_NE(run("merge " + file("part1.json") + " " + file("part2.json")).out.find("missing      1 of 3 jobs: 3"),
              std::string::npos);

    std::filesystem::create_directories(dir / "folder");
    for (int k = 1; k <= 3; ++k)
        std::filesystem::copy_file(file("part" + std::to_string(k) + ".json"), dir / "folder" / ("part-" + std::to_string(k) + ".json"));
    EXPECT_EQ(run("merge " + file("folder") + " --json").out, merged.out) << "a folder stands for its part files";

    ASSERT_EQ(run("varento 36000 --session 4000 --seed 4 --quiet --job 3/3 --out " + file("other.json")).status, 0);
    ASSERT_EQ(run(args + " --stream 1 --job 3/3 --out " + file("stream1.json")).status, 0);
    for (const std::string& files : {file("part1.json") + " " + file("part2.json") + " " + file("other.json"),
                                     file("part1.json") + " " + file("part2.json") + " " + file("stream1.json"),
                                     file("part1.json") + " " + file("part1.json")}) {
        // The third list gives job 1 twice, which would count its spins double. Each list has to
        // be refused as a whole with status 2.
        const ToolRun bad = run("merge " + files);
        EXPECT_EQ(bad.status, 2) << bad.out;
    }
}

TEST_F(ParsheetTool, SimulatedFiguresAgreeWithTheExactOnesWithoutAPoolLimit) {
    const ToolRun r = run("brasko 200000 --seed 3 --session 50000 --pool unlimited --json --quiet", false);
    ASSERT_EQ(r.status, 0) << r.out;
    const Json j = parsed(r.out);
    const Json& f = j["figures"];
    const double rtp = f["rtp"]["value"], lo = f["rtp"]["ci95"][0], hi = f["rtp"]["ci95"][1];
    const double exact = j["exact"]["rtp"];
    // Twice the full width is four half-widths, wide enough that chance alone hardly fails the
    // test with this fixed seed.
    EXPECT_NEAR(rtp, exact, 2 * (hi - lo)) << r.out;
    EXPECT_NEAR(f["forced_nowin_share"]["value"].get<double>(), 26.0 / 121, 0.01);
    // An unlimited pool can cover any win, so the share has to be exactly 0 and not merely small.
    EXPECT_EQ(f["pool"]["refused_paid_share"]["value"].get<double>(), 0);
    double shares = 0;
    // Each paid spin falls into exactly one bucket, so the shares add up to 1 but for rounding.
    for (const auto& b : f["win_distribution"]) shares += b["share"]["value"].get<double>();
    EXPECT_NEAR(shares, 1, 1e-12);
    EXPECT_EQ(j["exact"]["lines"], 5);
}

TEST_F(ParsheetTool, AnEmptyOrNegativePoolCountsEveryRefusedSpin) {
    // Each bet feeds the pool 95 % of its stake: these stay at or below 0 all session.
    for (const char* pool : {"-1710000", "-1e9"}) {
        SCOPED_TRACE(pool);
        // The pool and the session length belong together: 1710000 / 5000 = 342, so the pool stays
        // at or below 0 for the whole session as long as one bet adds no more than 342. A longer
        // session needs a lower pool.
        const ToolRun r = run(std::string("varento 20000 --session 5000 --json --quiet --pool ") + pool, false);
        ASSERT_EQ(r.status, 0) << r.out;
        const Json s = parsed(r.out)["sums"];
        EXPECT_EQ(s["won"], "0");
        // With nothing in the pool, each of the 20000 paid spins was either a forced no-win or a
        // refused result; none may go uncounted.
        EXPECT_EQ(s["refused_paid"].get<std::int64_t>() + s["forced_nowin"].get<std::int64_t>(), 20000);
        EXPECT_EQ(s["fallback_paid"], s["refused_paid"]);
    }
}

TEST_F(ParsheetTool, TheDoubleUpKeepsItsShareOfEachWin) {
    const ToolRun r = run("brasko 200000 --seed 8 --session 50000 --pool unlimited --gamble-steps 1 --json --quiet", false);
    ASSERT_EQ(r.status, 0) << r.out;
    const Json j = parsed(r.out);
    const Json& f = j["figures"];
    EXPECT_NEAR(f["double_up"]["step_win_rate"]["value"].get<double>(), 0.47, 0.01);
    // One step wins with a chance of 0.47 and doubles the win, so 2 x 0.47 = 0.94 of the return
    // remains. Both sides are calculated, not simulated, so the tolerance only leaves room for
    // rounding.
    EXPECT_NEAR(j["exact"]["rtp_with_double_up"].get<double>(), 0.94 * j["exact"]["rtp"].get<double>(), 1e-15);
    const double hi = f["rtp"]["ci95"][1], lo = f["rtp"]["ci95"][0];
    EXPECT_NEAR(f["rtp"]["value"].get<double>(), j["exact"]["rtp_with_double_up"].get<double>(), 2 * (hi - lo));
    // With one gamble step allowed, each winning spin leads to exactly one double-up round.
    EXPECT_EQ(j["sums"]["gamble_rounds"], j["sums"]["hits"]);
}

TEST_F(ParsheetTool, TextSaysThePoolIsLimitedAndSvgDrawsTheRun) {
    const ToolRun r = run("tessaril 40000 --session 10000 --lines 3 --quiet --svg " + file("run.svg"));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("LIMITED"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("on 3 lines"), std::string::npos);
    const std::string svg = vs::test::fileBytes(file("run.svg"));
    // rfind with position 0 only tests the start of the text, so nothing may stand before the svg
    // element.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_NE(svg.find("<polyline"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_EQ(svg.find("href"), std::string::npos) << "the picture stands alone";
    // On a limited pool the exact figure is not this run's: both lines say what they are.
    EXPECT_NE(svg.find("limited-pool estimate"), std::string::npos);
    EXPECT_NE(svg.find("exact with an unlimited pool"), std::string::npos);
    ASSERT_EQ(run("tessaril 40000 --session 10000 --pool unlimited --quiet --svg " + file("free.svg")).status, 0);
    const std::string unlimited = vs::test::fileBytes(file("free.svg"));
    EXPECT_EQ(unlimited.find("limited-pool"), std::string::npos);
    EXPECT_NE(unlimited.find(">exact "), std::string::npos);
    // The angle brackets tie each label to the whole text of an element, so ">10 %<" is not
    // satisfied by a longer figure such as 110 %.
    for (const char* label : {">paid spins (log scale)<", ">share of paid spins<", ">round win, in total bets<", ">1e4<", ">10 %<"})
        EXPECT_NE(unlimited.find(label), std::string::npos) << label;
}

// The running return is kept at fixed spins of the run, from the first one,
// however the run is cut into sessions or threads.
TEST_F(ParsheetTool, TheRunningReturnStartsAtTheFirstSpinAndStaysSmall) {
    // Sessions of three spins do not divide 200000: there are 66667, and the last has only two
    // spins. The series must still end exactly at the run's last spin.
    const ToolRun many = run("fervelo 200000 --session 3 --seed 2 --json --quiet --threads 3", false);
    ASSERT_EQ(many.status, 0) << many.out;
    const Json series = parsed(many.out)["sums"]["series"];
    ASSERT_GT(series.size(), 100u);
    EXPECT_LT(series.size(), 200u) << "66667 sessions, but a few points a decade";
    // A point holds spins, stake and win. The win is compared with itself, so only the spin count
    // 1 and the stake "5" are fixed here.
    EXPECT_EQ(series.front(), Json::array({1, "5", series.front()[2]}));
    EXPECT_EQ(series.back()[0], 200000);
    EXPECT_EQ(series.back()[2], parsed(many.out)["sums"]["won"]);
    for (std::size_t i = 1; i < series.size(); ++i) {
        // Strictly rising spin counts rule out a checkpoint being written twice where two sessions
        // meet.
        EXPECT_LT(series[i - 1][0].get<std::int64_t>(), series[i][0].get<std::int64_t>());
        EXPECT_EQ(series[i][1], std::to_string(series[i][0].get<std::int64_t>() * 5)) << "5 lines of 1 credit";
    }
}

// Every table a spreadsheet takes, read back: the same numbers as the JSON, bit for bit.
TEST_F(ParsheetTool, CsvTablesHoldTheJsonFigures) {
    const ToolRun r = run("lumarel 30000 --session 10000 --seed 4 --gamble-steps 1 --json --quiet --csv " + file("csv"), false);
    ASSERT_EQ(r.status, 0) << r.out;
    const Json j = parsed(r.out);
    // A small CSV reader: a quote switches quoting on or off and is dropped, and a comma inside
    // quotes stays in its cell. It knows no doubled quotes and no line breaks inside a cell, so
    // the tables must not use them.
    auto table = [&](const std::string& name) {
        std::istringstream in(vs::test::fileBytes(file("csv/" + name)));
        std::vector<std::vector<std::string>> rows;
        for (std::string line; std::getline(in, line);) {
            // Starts with one empty cell, so that cells.back() is valid from the first character
            // on.
            std::vector<std::string> cells{""};
            bool quoted = false;
            for (char c : line) {
                if (c == '"') quoted = !quoted;
                else if (c == ',' && !quoted) cells.emplace_back();
                else cells.back() += c;
            }
            rows.push_back(cells);
        }
        return rows;
    };
    // The comparisons below are exact, so the tables must write enough digits for stod to give
    // back the same double.
    auto number = [](const std::string& s) { return std::stod(s); };

    const auto figures = table("figures.csv");
    ASSERT_GT(figures.size(), 10u);
    EXPECT_EQ(figures[0], (std::vector<std::string>{"figure", "simulated", "ci95_low", "ci95_high", "exact_unlimited_pool"}));
    EXPECT_EQ(figures[1][0], "rtp");
    EXPECT_EQ(number(figures[1][1]), j["figures"]["rtp"]["value"].get<double>());
    EXPECT_EQ(number(figures[1][2]), j["figures"]["rtp"]["ci95"][0].get<double>());
    EXPECT_EQ(number(figures[1][3]), j["figures"]["rtp"]["ci95"][1].get<double>());
    // The run plays one gamble step, so the exact column has to hold the return with the double-up
    // and not the plain one.
    EXPECT_EQ(number(figures[1][4]), j["exact"]["rtp_with_double_up"].get<double>());

    const auto buckets = table("win_distribution.csv");
    // A header row and eleven buckets, which is why row b + 1 belongs to bucket b below.
    ASSERT_EQ(buckets.size(), 12u);
    const Json& wd = j["figures"]["win_distribution"];
    for (std::size_t b = 0; b < 11; ++b) {
        SCOPED_TRACE(b);
        EXPECT_EQ(buckets[b + 1][0], wd[b]["bets"].get<std::string>());
        EXPECT_EQ(std::stoll(buckets[b + 1][3]), j["sums"]["buckets"][b].get<std::int64_t>());
        EXPECT_EQ(number(buckets[b + 1][4]), wd[b]["share"]["value"].get<double>());
        EXPECT_EQ(number(buckets[b + 1][7]), wd[b]["rtp"].get<double>());
    }

    const auto symbols = table("symbols.csv");
    ASSERT_EQ(symbols.size(), j["figures"]["symbols"].size() + 1);
    const Json& first = j["figures"]["symbols"][0];
    EXPECT_EQ(std::stoi(symbols[1][0]), first["symbol"].get<int>());
    EXPECT_EQ(number(symbols[1][4]), first["base_rtp"].get<double>());
    EXPECT_EQ(number(symbols[1][6]), first["free_rtp"].get<double>());

    const auto split = table("return_split.csv");
    // Row 0 is the header, so this pins free_games as the fourth entry of the split; a reordered
    // table fails here.
    EXPECT_EQ(split[4][0], "free_games");
    EXPECT_EQ(number(split[4][1]), j["figures"]["rtp_split"]["free_games"].get<double>());
    EXPECT_EQ(number(split[4][2]), j["exact"]["free_games_rtp"].get<double>());

    const auto running = table("running_return.csv");
    ASSERT_EQ(running.size(), j["sums"]["series"].size() + 1);
    EXPECT_EQ(running.back()[2], j["sums"]["won"].get<std::string>());
    const auto provenance = table("provenance.csv");
    EXPECT_EQ(provenance[1], (std::vector<std::string>{"tool", "varento-parsheet"}));
    EXPECT_NE(std::find(provenance.begin(), provenance.end(), std::vector<std::string>{"stream", "2"}), provenance.end())
        << "a table says how its run read the random stream";

    // A merge writes the same tables as the run it adds up.
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(run("lumarel 30000 --session 10000 --seed 4 --gamble-steps 1 --quiet --job " + std::to_string(k) +
                      "/3 --out " + file("p" + std::to_string(k) + ".json")).status, 0);
    // The provenance table is compared too, so nothing about the jobs may appear in it. The job
    // runs repeat --gamble-steps because it is part of what defines the run.
    ASSERT_EQ(run("merge " + file("p1.json") + " " + file("p2.json") + " " + file("p3.json") + " --csv " + file("merged")).status, 0);
    for (const char* name : {"figures.csv", "win_distribution.csv", "symbols.csv", "return_split.csv", "running_return.csv", "provenance.csv"})
        EXPECT_EQ(vs::test::fileBytes(file(std::string("merged/") + name)), vs::test::fileBytes(file(std::string("csv/") + name))) << name;
}

// A job file is outside input: each one is checked against its run before it
// counts, by merge and by --missing alike.
TEST_F(ParsheetTool, JobFilesThatDoNotFitTheirRunAreRefused) {
    // Six sessions in three jobs give each job 8000 spins, which is why 7999 is one short in the
    // cases below. Job 2 starts at spin 8001, so that number lies in its range and is refused only
    // for not being a checkpoint.
    const std::string args = "varento 24000 --session 4000 --seed 6 --quiet";
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(run(args + " --job " + std::to_string(k) + "/3 --out " + file("part-" + std::to_string(k) + ".json")).status, 0);
    const std::string good = vs::test::fileBytes(file("part-2.json"));
    // One way to spoil a job file: what labels the trace, change edits the parsed JSON, and says
    // is a piece of the message merge must print.
    struct Case {
        const char* what;
        std::function<void(Json&)> change;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"an older format", [](Json& j) { j["provenance"].erase("result_format"); }, "another version"},
        {"fewer spins", [](Json& j) { j["sums"]["paid_spins"] = 7999; }, "paid spins"},
        {"a stake off", [](Json& j) { j["sums"]["stake"] = "1"; }, "stake"},
        {"a bucket off", [](Json& j) { j["sums"]["buckets"][0] = j["sums"]["buckets"][0].get<int>() + 1; }, "buckets"},
        {"a point off the checkpoints", [](Json& j) { j["sums"]["series"][0][0] = 8001; }, "checkpoints"},
        {"a point's win above the job's", [](Json& j) { j["sums"]["series"][0][2] = "999999999"; }, "stake and win"},
        {"a point that is not a point", [](Json& j) { j["sums"]["series"][0] = 5; }, "series point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts again from the good text, so the damage of one case does not carry over
        // to the next.
        Json j = Json::parse(good);
        // The file is written by a temporary stream, which is destroyed at the end of its
        // statement and so has flushed and closed the file before merge reads it.
        c.change(j);
        { std::ofstream(file("part-2.json")) << j.dump(); }
        const ToolRun merged = run("merge " + file("part-1.json") + " " + file("part-2.json") + " " + file("part-3.json"));
        EXPECT_EQ(merged.status, 2) << merged.out;
        EXPECT_NE(merged.out.find(c.says), std::string::npos) << merged.out;
        EXPECT_NE(merged.out.find("part-2.json"), std::string::npos) << merged.out;
        const ToolRun missing = run(args + " --jobs 3 --missing " + dir.string(), false);
        // stdout carries only the job numbers, one to a line, so a script can read it; stderr is
        // dropped here.
        EXPECT_EQ(missing.out, "2\n");
    }

    // --missing names each job without a whole result of this run, with its reason.
    Json interrupted = Json::parse(good);
    interrupted["partial"] = true;
    { std::ofstream(file("part-2.json")) << interrupted.dump(); }
    std::filesystem::remove(file("part-3.json"));
    // Overwrites job 1 with a file that is valid in itself but comes from seed 7, so only the
    // comparison with the run asked for can find it out.
    ASSERT_EQ(run("varento 24000 --session 4000 --seed 7 --quiet --job 1/3 --out " + file("part-1.json")).status, 0);
    const ToolRun missing = run(args + " --jobs 3 --missing " + dir.string());
    EXPECT_EQ(missing.status, 0);
    // The newline put in front lets "\n1\n" match even if the number is on the first line, and
    // ensures that a number stands alone on its line.
    for (const char* says : {"part-1.json: of another run", "part-2.json: partial", "part-3.json: no file", "\n1\n", "\n2\n", "\n3\n"})
        EXPECT_NE(("\n" + missing.out).find(says), std::string::npos) << says << " in " << missing.out;
    EXPECT_EQ(run(args + " --missing " + dir.string()).status, 2) << "--missing needs --jobs";
}

TEST_F(ParsheetTool, ASignalEndsTheRunWithAPartialResult) {
    // The run is far too long to end by itself in 2.5 seconds. A shell without job control starts
    // background commands with SIGINT ignored, so the tool must install its own handler for the
    // signal to take effect.
    const std::string cmd = kTool + " brasko 100000000000 --session 1000000 --threads 2 --out " + file("p.json") +
                            " >/dev/null 2>" + file("err.txt") + " & pid=$!; sleep 2.5; kill -INT $pid; wait $pid";
    const int st = std::system(cmd.c_str());
    // wait hands on the tool's status as that of the shell; 130 is 128 plus 2, the number of
    // SIGINT.
    EXPECT_EQ(WEXITSTATUS(st), 130);
    const Json j = parsed(vs::test::fileBytes(file("p.json")));
    EXPECT_TRUE(j["partial"].get<bool>());
    EXPECT_GT(j["sums"]["paid_spins"].get<std::int64_t>(), 0);
    // Only the running return's points before the first unplayed spin are kept.
    EXPECT_LE(j["sums"]["series"].back()[0].get<std::int64_t>(), j["sums"]["paid_spins"].get<std::int64_t>());
    EXPECT_NE(vs::test::fileBytes(file("err.txt")).find("paid spins"), std::string::npos) << "progress on stderr";
}

TEST_F(ParsheetTool, HelpAndVersionStartNoWork) {
    const ToolRun help = run("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--session"), std::string::npos);
    const ToolRun version = run("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("varento-parsheet ", 0), 0u) << version.out;
    // Help must win even when a valid game and spin count come first; the summary's words would
    // show that the run was played.
    EXPECT_EQ(run("lumarel 100 --help").out.find("paid spins in"), std::string::npos);
}

TEST_F(ParsheetTool, BadInputIsAUsageError) {
    struct Case {
        const char* args;
        const char* says;
    };
    // Some cases sit just past a limit: 18446744073709551616 is 2^64, one more than a 64-bit seed
    // can hold, and job 1/5 asks for five jobs where 4000 / 1000 gives only four sessions. The
    // empty args stand for a call without a game.
    for (const Case& c : {Case{"nosuchgame 10", "unknown game"}, Case{"lumarel 10 --frobnicate", "frobnicate"},
                          Case{"lumarel -5", "SPINS"}, Case{"lumarel 0", "SPINS"},
                          Case{"lumarel 99999999999999999999", "SPINS"}, Case{"lumarel 10 --session -1", "--session"},
                          Case{"lumarel 10 --session 0", "--session"}, Case{"lumarel 10 --pool lots", "--pool"},
                          Case{"lumarel 10 --lines 2", "--lines"}, Case{"fervelo 10 --lines 3", "--lines"},
                          Case{"lumarel 10 --gamble-steps 6", "--gamble-steps"},
                          Case{"lumarel 10 --stream 3", "--stream"}, Case{"lumarel 10 --stream 0", "--stream"},
                          Case{"lumarel 4000 --session 1000 --job 5/4", "--job"},
                          Case{"lumarel 4000 --session 1000 --job 0/4", "--job"},
                          Case{"lumarel 4000 --session 1000 --job 1/5", "sessions"},
                          Case{"lumarel 4000 --job 1-4", "--job"}, Case{"merge /no/such/file.json", "cannot read"},
                          Case{"lumarel 10 --seed -1", "--seed"}, Case{"lumarel 10 --seed 18446744073709551616", "--seed"},
                          Case{"", "GAME"}}) {
        SCOPED_TRACE(c.args);
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << r.out;
        // The status alone could come from some other complaint, so the message must also name the
        // argument at fault.
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

}  // namespace
