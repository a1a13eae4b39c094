// The game's own command line and its start without a display: --help and
// --version answer without starting anything, a wrong argument is a usage
// error, and a game with no display to show says so and ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "VsVersion.h"
#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;
using Env = std::map<std::string, std::optional<std::string>>;

class GameCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        if (access(VS_GAME_EXE, X_OK) != 0) GTEST_SKIP() << "the game is not built";
        ASSERT_FALSE(root.empty());
    }
    // The game with its folders under the test's own and no display at all.
    Env environment() const {
        return {{"XDG_DATA_HOME", root + "/data"}, {"XDG_STATE_HOME", root + "/state"}, {"DISPLAY", std::nullopt},
                {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"},
                {"ASAN_OPTIONS", "detect_leaks=0"}};
    }
    test::ProgramRun game(std::vector<std::string> args, Env env) {
        args.insert(args.begin(), VS_GAME_EXE);
        return test::runProgram(args, env, 15000);
    }
    test::TempFolder folder{"vs-gamecli"};
    const std::string root = folder.path();
};

TEST_F(GameCommandLine, HelpVersionAndUsageErrorsAnswerWithoutStartingTheGame) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string says;
    };
    const Case cases[] = {
        {{"--help"}, 0, "--time-server URL"},
        {{"--windowed", "--help"}, 0, "--windowed"},
        {{"--version"}, 0, std::string("varento-slots ") + VS_VERSION + "\n"},
        {{"--frobnicate"}, 2, "--frobnicate"},
        {{"extra"}, 2, "extra"},
        {{"--fullscreen", "--windowed"}, 2, "--fullscreen excludes --windowed"},
        {{"--time-server"}, 2, "--time-server"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        // Were it to start, the off-screen driver would let it run until killed.
        Env env = environment();
        env["SDL_VIDEODRIVER"] = "offscreen";
        const test::ProgramRun run = game(c.args, env);
        ASSERT_FALSE(run.timedOut) << "the game started";
        EXPECT_EQ(run.exitStatus, c.status) << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
        if (c.status == 2) {
            EXPECT_NE(run.output.find("--help"), std::string::npos) << "points to --help";
        }
        if (c.args.back() == "--help") {
            EXPECT_EQ(run.output.find("Excludes"), std::string::npos) << "the parser's note in\n" << run.output;
        }
        EXPECT_FALSE(fs::exists(root + "/data")) << "an account folder was made";
        EXPECT_FALSE(fs::exists(root + "/state")) << "a log was started";
    }
}

TEST_F(GameCommandLine, WithoutADisplayTheGameSaysSoInItsLogAndEndsWithStatus1) {
    struct Case {
        const char* name;
        std::optional<std::string> driver;
        std::optional<std::string> display;
        const char* says;
        const char* named;  // what it tried
    };
    // SDL alone would fall back to drawing off screen, unseen, for ever.
    const Case cases[] = {
        {"no driver asked for", std::nullopt, std::nullopt, "no display to show the game on", "DISPLAY is not set"},
        {"a display that does not answer", std::nullopt, ":97", "no display to show the game on",
         "DISPLAY :97 does not answer"},
        {"x11 asked for", "x11", std::nullopt, "no display could be opened", "DISPLAY is not set"},
        {"x11 asked for, no answer", "x11", ":97", "no display could be opened", "DISPLAY :97 does not answer"},
    };
    // Every line is one of the log's: "<time> <level> <source>: <text>".
    const std::regex logLine("^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9:.]+[+-][0-9:]+ (error|warning|info|debug) ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root + "/state");
        Env env = environment();
        env["SDL_VIDEODRIVER"] = c.driver;
        env["DISPLAY"] = c.display;
        // Without it the Wayland library SDL tries would say so on stderr, past the log.
        env["XDG_RUNTIME_DIR"] = std::nullopt;
        const test::ProgramRun run = game({"--fullscreen"}, env);
        ASSERT_FALSE(run.timedOut) << "the game runs without a display";
        EXPECT_EQ(run.exitStatus, 1) << run.output;
        const std::string line = std::string("error startup: Varento Slots could not start: ") + c.says;
        EXPECT_NE(run.output.find(line), std::string::npos) << run.output;
        EXPECT_NE(test::fileBytes(root + "/state/varento-slots/varento-slots.log").find(line), std::string::npos);
        std::istringstream lines(run.output);
        for (std::string l; std::getline(lines, l);) EXPECT_TRUE(std::regex_search(l, logLine)) << "a stray line: " << l;
        EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
        EXPECT_FALSE(fs::exists(root + "/data/Varento/VarentoSlots/properties.db")) << "an account was made";
    }
}

TEST_F(GameCommandLine, AStateFolderThatCannotBeMadeLeavesTheLogOnStderrAndTheGameGoesOn) {
    std::ofstream(root + "/plain-file") << "x";
    Env env = environment();
    env["XDG_STATE_HOME"] = root + "/plain-file/state";
    const test::ProgramRun run = game({}, env);
    ASSERT_FALSE(run.timedOut);
    EXPECT_EQ(run.exitStatus, 1) << run.output;
    EXPECT_NE(run.output.find("warning Logger: no log file ("), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the log goes to stderr only"), std::string::npos) << run.output;
    // It went on as far as a game without a display goes.
    EXPECT_NE(run.output.find("no display to show the game on"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace vs
