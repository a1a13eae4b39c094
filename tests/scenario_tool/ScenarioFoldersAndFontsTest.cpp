// The scenario tool's own folder and the fonts it draws with: a run without
// --data leaves no temporary folder behind unless asked to keep it, and a shot
// of texts whose font is not installed fails, saying which font is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Starts the scenario tool as a child process and judges it by its exit status, its printed output
// and what it leaves on disk. The fixture gives each test a private root with a script and an
// empty tmp folder, and scenario() points the child's TMPDIR there, so a folder count in tmp shows
// what the runs left. One test compares a plain, a failed and a kept run. The other swaps the font
// configuration to control which fonts the child can find.
const std::string kTool = std::string(VS_TOOLS_DIR) + "/varento-scenario";

class ScenarioFolders : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.empty());
        fs::create_directories(tmp);
        std::ofstream(script) << "wait 1500\nshot lobby.png\n";
    }
    test::ProgramRun scenario(std::vector<std::string> args,
                              std::map<std::string, std::optional<std::string>> env = {}) {
        // The fixed arguments go in front, so a test's extras such as --keep-data follow the
        // script and --out.
        args.insert(args.begin(), {kTool, script, "--out", root + "/shots"});
        // Assigned after the caller's map arrives, so these two values win over any the test
        // passed under the same names.
        env["TMPDIR"] = tmp;
        env["ASAN_OPTIONS"] = "detect_leaks=0";
        return test::runProgram(args, env, 60000);
    }
    int foldersIn(const std::string& dir) const {
        int n = 0;
        for (const auto& e : fs::directory_iterator(dir)) n += e.is_directory();
        return n;
    }
    test::TempFolder folder{"vs-scenario-folders"};
    // The members below are initialised in this order and each builds on an earlier one, so moving
    // root above folder would read an unbuilt object.
    const std::string root = folder.path();
    const std::string tmp = root + "/tmp";
    const std::string script = root + "/lobby.scn";
};

TEST_F(ScenarioFolders, AFreshDataFolderIsRemovedAtTheEndUnlessKept) {
    const test::ProgramRun plain = scenario({});
    EXPECT_EQ(plain.exitStatus, 0) << plain.output;
    EXPECT_EQ(foldersIn(tmp), 0) << "the temporary folder was left behind";
    EXPECT_EQ(plain.output.find("data: "), std::string::npos) << plain.output;

    const test::ProgramRun failed = scenario({}, {{"SDL_VIDEODRIVER", "no-such-driver"}});
    EXPECT_EQ(failed.exitStatus, 1) << failed.output;
    EXPECT_EQ(foldersIn(tmp), 0) << "a failed run left its folder behind";

    const test::ProgramRun kept = scenario({"--keep-data"});
    EXPECT_EQ(kept.exitStatus, 0) << kept.output;
    // Exactly one folder is expected because both earlier runs shared this tmp and left nothing.
    // The assertion must stop here on zero, since the next line dereferences the first entry.
    ASSERT_EQ(foldersIn(tmp), 1);
    const fs::path left = fs::directory_iterator(tmp)->path();
    EXPECT_TRUE(fs::exists(left / "properties.db"));
    EXPECT_NE(kept.output.find("data: " + left.string() + "\n"), std::string::npos) << kept.output;
}

TEST_F(ScenarioFolders, AShotWhoseTextsLackTheirFontFailsAndSaysWhy) {
    struct Case {
        const char* name;
        std::string fonts;  // a font file put in the only font folder, or none
        const char* says;
    };
    const Case cases[] = {
        {"no font at all", "", "log: error Fonts: no font was found for \"DejaVu Sans"},
        {"another family only", "DejaVuSerif.ttf", "is not installed (Debian package fonts-dejavu-core); its texts are drawn with DejaVu Serif"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer difference is the case's index, giving fonts-0 and fonts-1. It works only
        // while c is a reference into the array.
        const std::string fonts = root + "/fonts-" + std::to_string(&c - cases);
        fs::create_directories(fonts);
        if (!c.fonts.empty()) {
            const fs::path from = fs::path("/usr/share/fonts/truetype/dejavu") / c.fonts;
            if (!fs::exists(from)) GTEST_SKIP() << from << " is not installed";
            fs::copy_file(from, fonts + "/" + c.fonts);
        }
        const std::string conf = fonts + "/fonts.conf";
        // The only font directory listed is the case's own, so fonts installed on the machine stay
        // out of the child's sight. The cache sits there too, apart from the user's.
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><dir>"
                            << fonts << "</dir><cachedir>" << fonts << "/cache</cachedir></fontconfig>\n";
        const test::ProgramRun r = scenario({}, {{"FONTCONFIG_FILE", conf}});
        EXPECT_EQ(r.exitStatus, 1) << r.output;
        EXPECT_NE(r.output.find("missing art on screen:"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("font DejaVu Sans Bold"), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

}  // namespace
}  // namespace vs
