// Where the database lives on this machine: the folder the players' data has
// always been in, or a clear error, never the working folder. And where the
// log goes: the state folder by the same rules, or stderr alone.
#include "platform/os/DataDir.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/core/CapturingLog.h"
#include "platform/os/GameLogFile.h"
#include "platform/os/StateDir.h"
#include "support/EnvVar.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

using test::EnvVar;

// Asks SDL for its own idea of the folder, as the measure for defaultDataDir(). SDL ends the path
// with a slash, which is cut here, and the string is SDL's to free. A null result becomes an empty
// string.
std::string prefPath() {
    char* p = SDL_GetPrefPath("Varento", "VarentoSlots");
    std::string dir = p ? p : "";
    SDL_free(p);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// A logger that also keeps what it was told.
class KeepingLogger : public Logger {
public:
    KeepingLogger() : Logger(false) {}
    // Keeps a copy and then passes the message on, so a test can read what was logged while the
    // real logger still writes its file.
    void write(LogLevel level, const std::string& source, const std::string& text) override {
        kept.write(level, source, text);
        Logger::write(level, source, text);
    }
    CapturingLog kept;
};

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.empty());
        fs::create_directories(root + "/home");
        std::ofstream(root + "/plain-file") << "x";
    }
    // A value of the table: "@" stands for the test's folder.
    std::optional<std::string> expand(const std::optional<std::string>& v) const {
        // An unset variable stays unset, and a value without "@" passes unchanged, which lets the
        // tables hold empty and relative values. "@/home" becomes the test folder's home.
        if (!v || v->rfind("@", 0) != 0) return v;
        return root + v->substr(1);
    }
    // Has to stand before root, which is initialised from it.
    test::TempFolder folder{"vs-datadir"};
    const std::string root = folder.path();
};

TEST_F(DataDirTest, AnAbsoluteDataHomeOrAHomeGiveTheFolderThePlayersDataIsIn) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string expected;  // below root
    };
    const Case cases[] = {
        {"data home", "@/xdg", "@/home", "/xdg/Varento/VarentoSlots"},
        {"data home with a trailing slash", "@/xdg/", std::nullopt, "/xdg/Varento/VarentoSlots"},
        {"home", std::nullopt, "@/home", "/home/.local/share/Varento/VarentoSlots"},
        {"home with a trailing slash", std::nullopt, "@/home/", "/home/.local/share/Varento/VarentoSlots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar xdg("XDG_DATA_HOME", expand(c.xdg));
        EnvVar home("HOME", expand(c.home));
        const DataDir dir = defaultDataDir();
        ASSERT_TRUE(dir.ok()) << dir.error;
        EXPECT_EQ(dir.path, root + c.expected);
        EXPECT_TRUE(fs::is_directory(dir.path));
        // SDL is asked under the same variables and has to name the same folder, or existing
        // players' data would not be found. Comparing canonical paths keeps a symbolic link in the
        // temporary folder from counting as a difference.
        EXPECT_EQ(fs::canonical(dir.path), fs::canonical(prefPath()));
    }
}

TEST_F(DataDirTest, WithoutAUsableFolderThereIsAnErrorNotTheWorkingFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string expected;  // the path, below root; empty: an error
        std::string errorPart;
    };
    // The relative home is a hard case: the working folder is the test's root, where a folder
    // called home does exist, so only the rule against relative paths can refuse it. A relative or
    // empty data home falls back to HOME, but an absolute one that cannot be used is an error even
    // with a good HOME.
    const Case cases[] = {
        {"nothing set", std::nullopt, std::nullopt, "", "HOME is not set"},
        {"empty home", std::nullopt, "", "", "HOME is not set"},
        {"relative home", std::nullopt, "home", "", "HOME (home) is not an absolute path"},
        {"home that is not there", std::nullopt, "@/gone", "", "is not a folder"},
        {"home that is a file", std::nullopt, "@/plain-file", "", "is not a folder"},
        {"relative data home, no home", "xdg", std::nullopt, "", "XDG_DATA_HOME (xdg) is not an absolute path"},
        {"relative data home is ignored", "xdg", "@/home", "/home/.local/share/Varento/VarentoSlots", ""},
        {"empty data home is ignored", "", "@/home", "/home/.local/share/Varento/VarentoSlots", ""},
        {"data home behind a file", "@/plain-file/xdg", "@/home", "", "plain-file is not a folder"},
    };
    const fs::path workingFolder = fs::current_path();
    // Relative values would now resolve inside the test's folder, where the checks after the loop
    // would see anything made by mistake.
    fs::current_path(root);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar xdg("XDG_DATA_HOME", expand(c.xdg));
        EnvVar home("HOME", expand(c.home));
        const DataDir dir = defaultDataDir();
        if (c.expected.empty()) {
            EXPECT_FALSE(dir.ok()) << dir.path;
            EXPECT_TRUE(dir.path.empty());
            EXPECT_NE(dir.error.find(c.errorPart), std::string::npos) << dir.error;
        } else {
            EXPECT_TRUE(dir.ok()) << dir.error;
            EXPECT_EQ(dir.path, root + c.expected);
        }
    }
    // Nothing was made in the working folder, nor a home that was not there.
    EXPECT_FALSE(fs::exists(root + "/xdg"));
    EXPECT_FALSE(fs::exists(root + "/Varento"));
    EXPECT_FALSE(fs::exists(root + "/gone"));
    fs::current_path(workingFolder);
}

TEST_F(DataDirTest, FoldersItMakesAreTheOwnersAloneWhateverTheUmask) {
    // Given a mode other than 0700 first, so a change to a folder that was already there would
    // show.
    fs::permissions(root, fs::perms(0755));
    // With a umask of 0 nothing is masked off, so the 0700 below has to come from the code that
    // makes the folders. The old value is put back before the first assertion, which may leave the
    // test early.
    const mode_t saved = umask(0);
    EnvVar xdg("XDG_DATA_HOME", root + "/new/data");
    const DataDir dir = defaultDataDir();
    umask(saved);
    ASSERT_TRUE(dir.ok()) << dir.error;
    for (const char* level : {"/new", "/new/data", "/new/data/Varento", "/new/data/Varento/VarentoSlots"})
        EXPECT_EQ(test::fileMode(root + level), 0700u) << level;
    EXPECT_EQ(test::fileMode(root), 0755u) << "an existing folder keeps its mode";
}

TEST_F(DataDirTest, TheStateFolderFollowsTheXdgRules) {
    struct Case {
        const char* name;
        std::optional<std::string> xdg, home;
        std::string expected;  // below root; empty: an error
    };
    const Case cases[] = {
        {"state home", "@/xdg", "@/home", "/xdg/varento-slots"},
        {"state home with a trailing slash", "@/xdg/", std::nullopt, "/xdg/varento-slots"},
        {"home", std::nullopt, "@/home", "/home/.local/state/varento-slots"},
        {"relative state home is ignored", "xdg", "@/home", "/home/.local/state/varento-slots"},
        {"empty state home is ignored", "", "@/home", "/home/.local/state/varento-slots"},
        {"neither", "xdg", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Named copies keep the strings alive while the call below uses their c_str() pointers. An
        // unset value is passed as null, which differs from an empty string.
        const std::optional<std::string> xdg = expand(c.xdg), home = expand(c.home);
        const UserFolder dir = resolveStateDir(xdg ? xdg->c_str() : nullptr, home ? home->c_str() : nullptr);
        if (c.expected.empty()) {
            EXPECT_FALSE(dir.ok());
            // Only the case with a relative state home and no HOME gets here, and the message has
            // to name the variable that was refused.
            EXPECT_NE(dir.error.find("XDG_STATE_HOME (xdg) is not an absolute path"), std::string::npos) << dir.error;
        } else {
            EXPECT_EQ(dir.path, root + c.expected) << dir.error;
        }
    }
    EXPECT_FALSE(fs::exists(root + "/xdg")) << "resolving makes nothing";
}

TEST_F(DataDirTest, TheLogFileIsOpenedInAStateFolderMadeForTheOwnerAlone) {
    EnvVar xdg("XDG_STATE_HOME", root + "/new/state");
    // As with the data folder, the masks must not help; the value is restored right after the file
    // has been opened.
    const mode_t saved = umask(0);
    KeepingLogger log;
    const bool opened = openGameLogFile(log);
    umask(saved);
    ASSERT_TRUE(opened) << (log.kept.size() ? log.kept.lines()[0] : "");
    const std::string file = root + "/new/state/varento-slots/" + kGameLogFileName;
    EXPECT_EQ(log.filePath(), file);
    for (const char* level : {"/new", "/new/state", "/new/state/varento-slots"})
        EXPECT_EQ(test::fileMode(root + level), 0700u) << level;
    log.info("startup", "hello");
    EXPECT_EQ(test::fileMode(file), 0600u);
    EXPECT_GT(fs::file_size(file), 0u);
    // The one kept entry is the "hello" above, so a successful opening adds no message of its own.
    EXPECT_EQ(log.kept.size(), 1u) << "opening the file logged nothing";
}

TEST_F(DataDirTest, WithoutAStateFolderTheLogSaysSoOnceAndStaysOnStderr) {
    // Two ways to have no folder: a state home that lies behind a plain file, and neither variable
    // set. Each has to give exactly one warning, with its own reason in the text.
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
        EXPECT_NE(entries[0].text.find(xdg ? "plain-file" : "HOME is not set"), std::string::npos) << entries[0].text;
    }
    // The first round had a good HOME, yet an absolute state home that cannot be used must not
    // make the log move there instead.
    EXPECT_FALSE(fs::exists(root + "/home/.local/state"));
}

}  // namespace
}  // namespace vs
