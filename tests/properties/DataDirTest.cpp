// Where the database lives on this machine: the folder the players' data has
// always been in, or a clear error, never the working folder.
#include "platform/os/DataDir.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "support/EnvVar.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

using test::EnvVar;

std::string prefPath() {
    char* p = SDL_GetPrefPath("Varento", "VarentoSlots");
    std::string dir = p ? p : "";
    SDL_free(p);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

class DataDirTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(root.empty());
        fs::create_directories(root + "/home");
        std::ofstream(root + "/plain-file") << "x";
    }
    // A value of the table: "@" stands for the test's folder.
    std::optional<std::string> expand(const std::optional<std::string>& v) const {
        if (!v || v->rfind("@", 0) != 0) return v;
        return root + v->substr(1);
    }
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
    fs::permissions(root, fs::perms(0755));
    const mode_t saved = umask(0);
    EnvVar xdg("XDG_DATA_HOME", root + "/new/data");
    const DataDir dir = defaultDataDir();
    umask(saved);
    ASSERT_TRUE(dir.ok()) << dir.error;
    for (const char* level : {"/new", "/new/data", "/new/data/Varento", "/new/data/Varento/VarentoSlots"})
        EXPECT_EQ(test::fileMode(root + level), 0700u) << level;
    EXPECT_EQ(test::fileMode(root), 0755u) << "an existing folder keeps its mode";
}

}  // namespace
}  // namespace vs
