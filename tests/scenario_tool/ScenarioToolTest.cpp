// The scenario tool's steps that choose outcomes: the parser refuses a
// malformed one with its line, a step that cannot come out fails the run at
// that line, and chosen draws that were never made fail it at the end.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Runs the scenario tool as a separate process on short scripts and checks its exit status and
// printed text. The fixture writes a script to a file, starts the tool with its own data folder
// and collects what it prints; a second tool then reads the rounds stored there. The tests tell
// three outcomes apart: 0 for a run that held, 1 for a step that failed while running and 2 for a
// script the parser refused. Data is wiped before a run and not after it, so stored rounds belong
// to the latest run.
struct ToolRun {
    // Stays -1 if the tool could not be started or did not exit by itself, so it matches none of
    // the statuses expected below.
    int exit = -1;
    std::string output;
};

class ScenarioTool : public testing::Test {
protected:
    void SetUp() override {
        // A skip here keeps the test body from running, but TearDown still runs, then with dir_
        // empty.
        if (!fs::exists(tool())) GTEST_SKIP() << "build the varento-scenario target first";
        // The process id keeps test processes that run side by side out of each other's folders.
        dir_ = fs::temp_directory_path() / ("vs-scenario-tool-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    static std::string tool() { return std::string(VS_TOOLS_DIR) + "/varento-scenario"; }

    // The screens of the rounds the last run stored, oldest first, as the history tool prints them.
    std::vector<std::string> storedScreens() {
        // Leak detection is turned off so that a sanitizer build does not add a leak report or
        // change the exit status.
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 " + std::string(VS_TOOLS_DIR) + "/varento-history --data " +
                                (dir_ / "data").string() + " --csv 2>&1";
        std::vector<std::string> screens;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return screens;
        std::array<char, 8192> buf{};
        while (fgets(buf.data(), static_cast<int>(buf.size()), p)) {
            const std::string line = buf.data();
            // CSV doubles the quotes inside a quoted field, so the JSON key symbols":[ appears
            // with two quotes before the colon. From symbols"":[4,4,4] the code below takes 4,4,4;
            // lines without the key, such as a heading, are skipped.
            const std::string key = "symbols\"\":[";
            const auto from = line.find(key);
            if (from == std::string::npos) continue;
            const auto start = from + key.size();
            screens.push_back(line.substr(start, line.find(']', start) - start));
        }
        pclose(p);
        return screens;
    }

    ToolRun run(const std::string& script) {
        const fs::path scn = dir_ / "run.scn";
        std::ofstream(scn) << script;
        // Without this, rounds and balance from an earlier run in the same test would carry over
        // into this one.
        fs::remove_all(dir_ / "data");
        // SDL's offscreen and dummy drivers let the game run without a display or sound device.
        // Standard error is joined to the output because the tests search both as one text.
        const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + tool() +
                                " " + scn.string() + " --data " + (dir_ / "data").string() + " --out " +
                                (dir_ / "out").string() + " 2>&1";
        ToolRun r;
        FILE* p = popen(cmd.c_str(), "r");
        if (!p) return r;
        std::array<char, 4096> buf{};
        while (fgets(buf.data(), static_cast<int>(buf.size()), p)) r.output += buf.data();
        // pclose returns a wait status and not the exit code: the code has to be unpacked, and a
        // tool ended by a signal has none and gives -1.
        const int status = pclose(p);
        r.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }

    fs::path dir_;
};

// A Lumarel spin that wins 20 and its double-up, open for a guess.
const std::string kGambleOpen =
    "wait 1500\n"
    "click game_btn_1\n"
    "next-screen 8 10 6  0 1 11  11 4 12  8 7 6  4 11 1\n"
    "press 7\n"
    "wait 9760\n"
    "press 8\n"
    "wait 300\n";

TEST_F(ScenarioTool, AMalformedChoiceIsRefusedWithItsLine) {
    struct Case {
        const char* step;
        const char* error;
    };
    // The expected texts are searched for, so some give just the start of a message. In the deal
    // with too many cards worth 100, that value stands at places 3, 10, 15 and 16, one more than
    // the three there are.
    const Case cases[] = {
        {"next-screen 1 2 3 4 5 6 7 8 9 10 11 12 13 14", "a screen holds 15 symbols (five reels) or 9 (three reels), not 14"},
        {"next-screen 1 2 3 4 5 6 7 8 nine", "'nine' is not a symbol number"},
        {"next-screen 1 2 3 4 5 6 7 8 9 x0", "'x0' is not a count of spins"},
        {"next-screen -1 2 3 4 5 6 7 8 9", "'-1' is not a symbol number"},
        {"next-chance 1", "'1' is not a value from 0 up to but not including 1"},
        {"next-chance half", "'half' is not a value"},
        {"next-card joker", "unknown card 'joker': hearts, diamonds, clubs or spades"},
        {"next-cards 1000 50 100 200 125 300 50 125 500 100 50 200 125 300 100", "a deal holds 16 cards, not 15"},
        {"next-cards 1000 50 100 200 125 300 50 125 500 100 50 200 125 300 100 100", "only 3 cards are worth 100"},
        {"next-cards 1000 50 100 200 125 300 50 125 500 100 50 200 125 300 100 7", "no card is worth 7"},
        // A key is checked the same way.
        {"key TAB", "unknown key 'TAB': 0 to 9, LEFT, RIGHT, UP, DOWN, ENTER, SPACE, ESCAPE, F11 or M"},
        {"key left", "unknown key 'left'"},
        {"key ALT+", "unknown key 'ALT+'"},
        {"key 10", "unknown key '10'"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(std::string("server 1700000000\nwait 10\n") + c.step + "\n");
        EXPECT_EQ(r.exit, 2) << c.step;
        EXPECT_NE(r.output.find(std::string("line 3: ") + c.error), std::string::npos) << r.output;
    }
}

TEST_F(ScenarioTool, AChoiceThatCannotComeOutFailsItsStep) {
    struct Case {
        const char* name;
        std::string script;
        const char* failure;
    };
    const Case cases[] = {
        {"a screen off a game page", "wait 1500\nnext-screen 0 1 2 3 4 5 6 7 8\n",
         "FAILED line 2: next-screen 0 1 2 3 4 5 6 7 8\n  next-screen needs a slot game open"},
        {"three reels on a five-reel game", "wait 1500\nclick game_btn_1\nnext-screen 0 1 2 3 4 5 6 7 8\n",
         "FAILED line 3: next-screen 0 1 2 3 4 5 6 7 8\n  Lumarel shows 15 symbols, not 9"},
        {"a card the choice cannot show",  // All In beyond the pool: red is lost by rule
         "store terminal_data 100000#20000#-1#-1\nwait 1500\nclick allin_mc\nwait 5000\nnext-card hearts\nclick red_btn\n",
         "FAILED line 6: click red_btn\n  this gamble cannot show hearts for the choice made (chosen on line 5)"},
        {"a card no gamble shows", "wait 1500\nnext-card hearts\nwait 10\n",
         "FAILED line 2: next-card hearts\n  no gamble was played for this card"},
        {"a chance never drawn", "wait 1500\nnext-chance 0.5\nwait 10\n",
         "FAILED line 2: next-chance 0.5\n  1 chosen draws were never made"},
    };
    for (const Case& c : cases) {
        const ToolRun r = run(c.script);
        // Status 1 and not 2: these scripts parse, and fail while they run.
        EXPECT_EQ(r.exit, 1) << c.name;
        EXPECT_NE(r.output.find(c.failure), std::string::npos) << c.name << "\n" << r.output;
    }
}

TEST_F(ScenarioTool, AChanceDecidesTheDoubleUp) {
    // 0.2 gives 21, below 47.5; 0.9 gives 91. The card of each guess is drawn directly.
    const ToolRun r = run(kGambleOpen +
                      "next-chance 0.2\npress 2\nexpect-text win_txt WIN 40\nwait 700\n"
                      "next-chance 0.9\npress 6\nexpect-text win_txt\nexpect-text gamble_amount_txt 0\n");
    // The first guess doubles the win of 20 to 40 and the second loses it, leaving 0. Status 0
    // also shows that both chances were drawn, since an unused one fails the run.
    EXPECT_EQ(r.exit, 0) << r.output;
}

TEST_F(ScenarioTool, AScreenChosenForSeveralSpinsHoldsForEachOfThem) {
    // Fervelo draws its symbols from the direct source, as its reels' fillers
    // do: each spin must find its own draws when it begins.
    const ToolRun r = run("wait 1500\nclick game_btn_0\nnext-screen 4 4 4  4 0 1  0 2 1  5 0 0  2 0 1 x3\n"
                          "press 7\nwait 4000\npress 7\nwait 4000\npress 7\nwait 4000\n");
    // Fatal, because the stored rounds say nothing useful after a failed run.
    ASSERT_EQ(r.exit, 0) << r.output;
    // The x3 covers three spins, and the data folder was empty before the run, so exactly three
    // equal screens of 15 symbols are expected.
    EXPECT_EQ(storedScreens(), std::vector<std::string>(3, "4,4,4,4,0,1,0,2,1,5,0,0,2,0,1"));
}

TEST_F(ScenarioTool, ANotificationFiresWhileTheGameRuns) {
    // The notification is fired by the script, and both its message and the balance after the
    // added 2000 are checked in the running game.
    const ToolRun granted = run("wait 1500\nnotify 1102\nexpect-text message_txt 2000 BONUS CREDITS ADDED\n"
                                "expect-text balance_txt 3000.00\n");
    EXPECT_EQ(granted.exit, 0) << granted.output;
    // The number is well formed, so the parser accepts it; the step fails when it finds no such
    // notification scheduled.
    const ToolRun unknown = run("wait 1500\nnotify 7\n");
    EXPECT_EQ(unknown.exit, 1);
    EXPECT_NE(unknown.output.find("FAILED line 2: notify 7\n  no notification 7 is scheduled"), std::string::npos)
        << unknown.output;
}

}  // namespace
