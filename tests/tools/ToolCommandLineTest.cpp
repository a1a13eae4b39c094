// Every tool reads its command line the same way: --help and --version answer
// at once and start no work, and a wrong argument or a number out of its range
// is a usage error with exit status 2 that touches nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "VsVersion.h"
#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Starts each installed tool as a child process and judges it from outside, by its exit status,
// its output and what it leaves on disk. The fixture gives each test one temporary folder, run()
// starts a tool inside it through the shell, and workIsEmpty() then looks for leftovers. One test
// walks the list of tools below, the other a table of bad command lines. The folder is shared by
// all the runs of a test, so a file left by one tool also fails the check after the later ones.
const std::vector<std::string> kTools = {"varento-scenario", "varento-timeserver", "varento-clipshot",
                                         "varento-figures",  "varento-soundgen",   "varento-parsheet",
                                         "varento-history"};

class ToolCommandLine : public ::testing::Test {
protected:
    // TempFolder gives an empty path when it could make no folder. A fatal failure here keeps the
    // test body from running, so no tool is started without a folder of its own.
    void SetUp() override { ASSERT_FALSE(work.empty()); }
    // The tool run in a folder of its own, which must stay empty.
    test::ProgramRun run(const std::string& tool, const std::string& args) {
        const std::string exe = std::string(VS_TOOLS_DIR) + "/" + tool;
        if (access(exe.c_str(), X_OK) != 0) ADD_FAILURE() << tool << " is not built";
        // args is left unquoted so that the shell splits it into words: "80 81" arrives as two
        // arguments and "" as none. The folder and the program are in single quotes, so neither
        // path may contain one. exec puts the tool in the shell's place, so the exit status is the
        // tool's own.
        return test::runProgram({"/bin/sh", "-c", "cd '" + work + "' && exec '" + exe + "' " + args},
                                {{"ASAN_OPTIONS", "detect_leaks=0"}, {"SDL_VIDEODRIVER", "offscreen"},
                                 {"SDL_AUDIODRIVER", "dummy"}},
                                10000);
    }
    bool workIsEmpty() const { return fs::is_empty(work); }
    // Must stay declared before work, which is initialised from it; members are built in the order
    // of their declaration.
    test::TempFolder folder{"vs-toolcli"};
    const std::string work = folder.path();
};

TEST_F(ToolCommandLine, HelpAndVersionAnswerAndStartNoWork) {
    for (const std::string& tool : kTools) {
        SCOPED_TRACE(tool);
        const test::ProgramRun help = run(tool, "--help");
        ASSERT_FALSE(help.timedOut);
        EXPECT_EQ(help.exitStatus, 0) << help.output;
        EXPECT_NE(help.output.find("--version"), std::string::npos) << help.output;
        // Written for a person: none of the parser's own notes.
        for (const char* note : {"Excludes", "Needs:", "REQUIRED", " INT", " TEXT=", "FLOAT", " in ["})
            EXPECT_EQ(help.output.find(note), std::string::npos) << note << " in\n" << help.output;
        const test::ProgramRun version = run(tool, "--version");
        EXPECT_EQ(version.exitStatus, 0) << version.output;
        // The whole output is compared, so even one extra line, such as a warning, fails.
        EXPECT_EQ(version.output, tool + " " + VS_VERSION + "\n");
        EXPECT_TRUE(workIsEmpty()) << "--help or --version made something";
    }
}

TEST_F(ToolCommandLine, AWrongArgumentOrANumberOutOfItsRangeIsAUsageError) {
    struct Case {
        const char* tool;
        const char* args;
        // Text the output must contain: the refused argument or option, or the name of the
        // argument left out.
        const char* says;
    };
    // Several numbers sit just past a type's range: 65536 is one more than 16 bits hold, and
    // 4294967296 would become 0 if cut to 32 bits. The twenty nines overflow 64 bits.
    const Case cases[] = {
        {"varento-scenario", "", "SCRIPT"},
        {"varento-scenario", "a.scn --frobnicate", "--frobnicate"},
        {"varento-scenario", "a.scn --data", "--data"},
        {"varento-timeserver", "65536", "65536"},
        {"varento-timeserver", "-1", "-1"},
        {"varento-timeserver", "99999999999999999999", "99999999999999999999"},
        {"varento-timeserver", "0x50", "0x50"},
        {"varento-timeserver", "80 81", "81"},
        {"varento-clipshot", "", "CLASS"},
        {"varento-clipshot", "LobbyTile out.png --scale 0", "--scale"},
        {"varento-clipshot", "LobbyTile out.png --scale inf", "--scale"},
        {"varento-clipshot", "LobbyTile out.png --width -1", "--width"},
        {"varento-clipshot", "LobbyTile out.png --ticks 4294967296", "--ticks"},
        {"varento-clipshot", "--list --check", "--check"},
        {"varento-figures", "--frames 5", "--frames"},
        {"varento-figures", "--idle-seconds 0", "--idle-seconds"},
        {"varento-figures", "--idle-seconds 1.5", "--idle-seconds"},
        {"varento-soundgen", "", "FOLDER"},
        {"varento-soundgen", "a b", "b"},
        {"varento-parsheet", "lumarel 10 --bet 99999999999999999999", "--bet"},
        {"varento-parsheet", "lumarel 10 --threads 0", "--threads"},
        {"varento-parsheet", "lumarel 10 --pool nan", "--pool"},
        {"varento-parsheet", "lumarel 10 --pool 1e300", "--pool"},
        {"varento-history", "--last 0", "--last"},
        {"varento-history", "--last 99999999999999999999", "--last"},
        {"varento-history", "--json --csv", "--csv"},
        {"varento-history", "stray", "stray"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tool) + " " + c.args);
        const test::ProgramRun r = run(c.tool, c.args);
        // Fatal, so a tool that hangs ends the test and the cases after it are not tried.
        ASSERT_FALSE(r.timedOut) << "a usage error started work";
        EXPECT_EQ(r.exitStatus, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(std::string(c.tool) + ": "), std::string::npos) << r.output;
        EXPECT_TRUE(workIsEmpty());
    }
}

}  // namespace
}  // namespace vs
