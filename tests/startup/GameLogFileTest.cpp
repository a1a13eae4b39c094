// Where the game's log file goes: the XDG state folder, made for the owner
// alone; without one the log says so once and stays on stderr.
#include "platform/os/GameLogFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CapturingLog.h"
#include "platform/os/StateDir.h"
#include "support/EnvVar.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;
using test::EnvVar;

// A logger that also keeps what it was told.
class KeepingLogger : public Logger {
public:
    KeepingLogger() : Logger(false) {}
    // Keeps the entry and still passes it on, since the tests check both what was said and that
    // the real log file grows.
    void write(LogLevel level, const std::string& source, const std::string& text) override {
        kept.write(level, source, text);
        Logger::write(level, source, text);
    }
    CapturingLog kept;
};

// Provides a usable home folder and a plain file; a path below plain-file cannot be made into a
// folder, whatever rights the test runs with.
class GameLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.empty());
        fs::create_directories(root + "/home");
        std::ofstream(root + "/plain-file") << "x";
    }
    test::TempFolder folder{"vs-statedir"};
    const std::string root = folder.path();
};

TEST_F(GameLogFileTest, TheStateFolderFollowsTheXdgRules) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string expected;  // below root; empty: an error
    };
    const Case cases[] = {
        {"state home", "/xdg", "/home", "/xdg/varento-slots"},
        {"state home with a trailing slash", "/xdg/", std::nullopt, "/xdg/varento-slots"},
        {"home", std::nullopt, "/home", "/home/.local/state/varento-slots"},
        {"relative state home is ignored", "xdg", "/home", "/home/.local/state/varento-slots"},
        {"empty state home is ignored", "", "/home", "/home/.local/state/varento-slots"},
        {"neither", "xdg", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves absolute values below the test's root and passes the rest through unchanged:
        // "/xdg/" becomes root + "/xdg/", while "xdg", the empty string and an unset value stay as
        // they are.
        const auto under = [&](const std::optional<std::string>& v) -> std::optional<std::string> {
            return v && v->rfind("/", 0) == 0 ? std::optional<std::string>(root + *v) : v;
        };
        const std::optional<std::string> xdg = under(c.xdg), home = under(c.home);
        // A null pointer stands for an unset variable, which the cases keep apart from an empty
        // one. The pointers stay good because xdg and home outlive the call.
        const UserFolder dir = resolveStateDir(xdg ? xdg->c_str() : nullptr, home ? home->c_str() : nullptr);
        // The one case without a result has a relative state home and no home; the error must name
        // the value it turned down.
        if (c.expected.empty()) {
            EXPECT_FALSE(dir.ok());
            EXPECT_NE(dir.error.find("XDG_STATE_HOME (xdg) is not an absolute path"), std::string::npos) << dir.error;
        } else {
            EXPECT_EQ(dir.path, root + c.expected) << dir.error;
        }
    }
    EXPECT_FALSE(fs::exists(root + "/xdg")) << "resolving makes nothing";
}

TEST_F(GameLogFileTest, TheFileIsOpenedInAFolderMadeForTheOwnerAlone) {
    EnvVar xdg("XDG_STATE_HOME", root + "/new/state");
    // With the mask cleared, the modes seen below are those the code asked for. Under a mask of
    // 077, a folder asked for with 0777 would come out as 0700 and pass unnoticed.
    const mode_t saved = umask(0);
    KeepingLogger log;
    const bool opened = openGameLogFile(log);
    // The mask belongs to the whole process, so it is put back before an assertion can leave the
    // test.
    umask(saved);
    ASSERT_TRUE(opened) << (log.kept.size() ? log.kept.lines()[0] : "");
    const std::string file = root + "/new/state/varento-slots/" + kGameLogFileName;
    EXPECT_EQ(log.filePath(), file);
    // None of the three levels existed before, so the parents are checked as well as the last
    // folder.
    for (const char* level : {"/new", "/new/state", "/new/state/varento-slots"})
        EXPECT_EQ(test::fileMode(root + level), 0700u) << level;
    log.info("startup", "hello");
    EXPECT_EQ(test::fileMode(file), 0600u);
    EXPECT_GT(fs::file_size(file), 0u);
    // The one entry is the "hello" above; a second would have come from opening the file.
    EXPECT_EQ(log.kept.size(), 1u) << "opening the file logged nothing";
}

TEST_F(GameLogFileTest, WithoutAFolderTheLogSaysSoOnceAndStaysOnStderr) {
    // Two ways to end up without a folder: a state home below a plain file although HOME is
    // usable, and neither variable set.
    for (const auto& [xdg, home] : {std::pair<std::optional<std::string>, std::optional<std::string>>{
                                        root + "/plain-file/state", root + "/home"},
                                    {std::nullopt, std::nullopt}}) {
        EnvVar x("XDG_STATE_HOME", xdg);
        EnvVar h("HOME", home);
        KeepingLogger log;
        EXPECT_FALSE(openGameLogFile(log));
        EXPECT_TRUE(log.filePath().empty());
        const auto entries = log.kept.entries();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, LogLevel::Warning);
        EXPECT_NE(entries[0].text.find("the log goes to stderr only"), std::string::npos) << entries[0].text;
        // The warning must also give the reason: the path that failed in the first case, the unset
        // HOME in the second.
        EXPECT_NE(entries[0].text.find(xdg ? "plain-file" : "HOME is not set"), std::string::npos) << entries[0].text;
    }
    // The first case had a good HOME, so this shows that a state home that cannot be made is not
    // quietly replaced by the default below HOME.
    EXPECT_FALSE(fs::exists(root + "/home/.local/state"));
}

}  // namespace
}  // namespace vs
