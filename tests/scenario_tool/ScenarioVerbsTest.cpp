// The scenario tool's verbs are one table: its --help prints a line for each,
// and the tools' guide (docs/tools.md) shows the form of every one of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace vs::test {
namespace {

TEST(ScenarioVerbs, TheHelpListsEveryVerbAndTheToolsGuideShowsTheFormOfEach) {
    const std::string tool = std::string(VS_TOOLS_DIR) + "/varento-scenario";
    if (!std::filesystem::exists(tool)) GTEST_SKIP() << "build the varento-scenario target first";
    const ProgramRun help = runProgram({tool, "--help"}, {{"ASAN_OPTIONS", "detect_leaks=0"}});
    ASSERT_EQ(help.exitStatus, 0) << help.output;
    const std::size_t list = help.output.find("Steps of a script");
    ASSERT_NE(list, std::string::npos) << help.output;

    const std::string readme = fileBytes((std::filesystem::path(VS_TESTS_DIR) / ".." / "docs" / "tools.md").string());
    ASSERT_FALSE(readme.empty());
    std::istringstream lines(help.output.substr(list));
    // "  next-card hearts|diamonds|clubs|spades  the next gamble shows this card"
    const std::regex verbLine(R"(^  (([a-z-]+)(?: \S+)*)  +\S)");
    std::set<std::string> verbs;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, verbLine)) continue;
        verbs.insert(m[2]);
        EXPECT_NE(readme.find("`" + m[1].str() + "`"), std::string::npos) << "docs/tools.md lacks `" << m[1] << "`";
    }
    for (const char* v : {"store", "seed", "size", "server", "click", "key", "next-screen", "next-cards",
                          "expect-stored", "shot"})
        EXPECT_TRUE(verbs.contains(v)) << v;
}

}  // namespace
}  // namespace vs::test
