// The settings file: read once when made, written whole on every change; a
// file that does not read, or cannot be written, is logged and play goes on
// with the defaults or with what was set this run.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/core/CapturingLog.h"
#include "platform/os/SettingsFile.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

using test::TempFolder;

void write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(SettingsFile, WhatIsSetReadsBackInTheNextRunFromAPrivateFile) {
    TempFolder folder("vs-settings-");
    const std::string path = folder.path() + "/sub/" + SettingsFile::FILE_NAME;
    CapturingLog log;
    {
        SettingsFile first(path, &log);
        EXPECT_FALSE(first.get("display_fullscreen"));
        first.set("display_fullscreen", "1");
        first.set("sound_muted", "0");
        EXPECT_EQ(first.get("display_fullscreen"), "1");
    }
    EXPECT_EQ(test::fileMode(path), 0600u);
    SettingsFile second(path, &log);
    EXPECT_EQ(second.get("display_fullscreen"), "1");
    EXPECT_EQ(second.get("sound_muted"), "0");
    EXPECT_EQ(log.size(), 0u) << "a first run without a file is no fault";
}

TEST(SettingsFile, AFileThatDoesNotReadGivesTheDefaultsAndTheNextChangeReplacesIt) {
    TempFolder folder("vs-settings-");
    const std::string path = folder.path() + "/" + SettingsFile::FILE_NAME;
    struct Case {
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"no header", "display_fullscreen=1\n"},
        {"a line without =", std::string(SettingsFile::HEADER) + "\ndisplay_fullscreen\n"},
        {"a name that is no word", std::string(SettingsFile::HEADER) + "\ndisplay full=1\n"},
        {"binary", std::string("\0\1\2", 3)},
        {"too large", std::string(SettingsFile::HEADER) + "\n" + std::string(SettingsFile::kMaxBytes, 'a')},
    };
    for (const Case& c : cases) {
        write(path, c.text);
        CapturingLog log;
        SettingsFile settings(path, &log);
        EXPECT_FALSE(settings.get("display_fullscreen")) << c.what;
        EXPECT_TRUE(log.contains("does not read")) << c.what;
        settings.set("sound_muted", "1");
        EXPECT_EQ(SettingsFile(path, nullptr).get("sound_muted"), "1") << c.what;
    }
    // Values with a line break or names beyond a word are never written.
    CapturingLog log;
    SettingsFile settings(path, &log);
    settings.set("sound_muted", "1\nx=2");
    settings.set("../x", "1");
    EXPECT_EQ(settings.get("sound_muted"), "1");
    EXPECT_TRUE(log.contains("refused"));
}

// A link planted where the old temporary file went, to the account's
// database, is never written through; no file is left beside the settings.
TEST(SettingsFile, ALinkPlantedBesideTheFileIsNotWrittenThrough) {
    TempFolder folder("vs-settings-");
    const std::string path = folder.path() + "/" + SettingsFile::FILE_NAME;
    const std::string database = folder.path() + "/properties.db";
    write(database, "the account");
    std::filesystem::create_symlink(database, path + ".tmp");
    SettingsFile(path, nullptr).set("sound_muted", "1");
    EXPECT_EQ(test::fileBytes(database), "the account");
    EXPECT_EQ(SettingsFile(path, nullptr).get("sound_muted"), "1");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"properties.db", "settings.txt", "settings.txt.tmp"}));
}

// A FIFO (or anything else that is no file) at the settings' name is never
// opened for reading, which would wait for a writer for ever: it is logged
// and kept aside, the defaults hold and the next change makes a file.
TEST(SettingsFile, SomethingThatIsNoFileIsKeptAsideWithoutWaiting) {
    TempFolder folder("vs-settings-");
    const std::string path = folder.path() + "/" + SettingsFile::FILE_NAME;
    for (const bool fifo : {true, false}) {
        if (fifo)
            ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(path);
        CapturingLog log;
        SettingsFile settings(path, &log);
        EXPECT_FALSE(settings.get("sound_muted"));
        EXPECT_TRUE(log.contains("is not a file; the defaults are used; kept as " + path + ".not-a-file-")) << fifo;
        settings.set("sound_muted", "1");
        EXPECT_EQ(SettingsFile(path, nullptr).get("sound_muted"), "1") << fifo;
        std::filesystem::remove(path);
    }
}

TEST(SettingsFile, AWriteThatFailsIsLoggedAndTheValueHoldsForThisRun) {
    TempFolder folder("vs-settings-");
    // The settings' folder is a file: nothing can be written below it.
    const std::string blocker = folder.path() + "/blocker";
    write(blocker, "x");
    CapturingLog log;
    SettingsFile settings(blocker + "/" + SettingsFile::FILE_NAME, &log);
    settings.set("display_fullscreen", "1");
    EXPECT_EQ(settings.get("display_fullscreen"), "1");
    EXPECT_TRUE(log.contains("Cannot write"));
}

}  // namespace
}  // namespace vs
