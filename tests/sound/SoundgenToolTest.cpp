// The sound generator writes the cues' clips into its folder and, of what it
// finds there, removes only clips it wrote itself for cues no longer carried.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "client/SoundCues.h"
#include "slots/games/ShippedGames.h"
#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

TEST(SoundgenTool, RemovesOnlyStaleClipsItWroteItselfAndLeavesEverythingElse) {
    test::TempFolder folder("vs-soundgen");
    // The clips go one level below the temporary folder, so the parent, where escape.wav is put
    // later, belongs to the test too.
    const fs::path dir = fs::path(folder.path()) / "sounds";
    const std::string tool = std::string(VS_TOOLS_DIR) + "/varento-soundgen";
    const auto generate = [&] {
        // AddressSanitizer's leak check is off in the child, since a leak report would change its
        // exit status.
        return test::runProgram({tool, dir.string()}, {{"ASAN_OPTIONS", "detect_leaks=0"}}, 60000);
    };
    test::ProgramRun first = generate();
    ASSERT_EQ(first.exitStatus, 0) << first.output;

    // A clip of an earlier cue still as the tool wrote it, one changed since,
    // and the player's own files.
    const fs::path manifest = dir / ".varento-soundgen";
    std::map<std::string, std::string> prints;
    {
        // The manifest is read as pairs of a file name and its print, separated by white space.
        std::ifstream in(manifest);
        std::string file, print;
        while (in >> file >> print) prints[file] = print;
    }
    // Must hold before prints is indexed below, because operator[] would quietly insert an empty
    // print.
    ASSERT_TRUE(prints.contains("SoundReeling.wav"));
    fs::copy_file(dir / "SoundReeling.wav", dir / "SoundRetired.wav");
    fs::copy_file(dir / "SoundReeling.wav", dir / "SoundEdited.wav");
    std::ofstream(dir / "SoundEdited.wav", std::ios::app) << "edited";
    std::ofstream(dir / "mine.wav") << "the player's own";
    std::ofstream(dir / "notes.txt") << "kept";
    // Adds three entries as if an earlier run had written them, all with the print of
    // SoundReeling.wav. It fits the retired copy, which may go; it no longer fits the edited copy,
    // which must stay; it fits escape.wav as well, but that name leads out of the folder.
    std::ofstream(manifest, std::ios::app) << "SoundRetired.wav " << prints["SoundReeling.wav"] << "\n"
                                           << "SoundEdited.wav " << prints["SoundReeling.wav"] << "\n"
                                           << "../escape.wav " << prints["SoundReeling.wav"] << "\n";
    fs::copy_file(dir / "SoundReeling.wav", dir.parent_path() / "escape.wav");

    const test::ProgramRun again = generate();
    ASSERT_EQ(again.exitStatus, 0) << again.output;
    EXPECT_FALSE(fs::exists(dir / "SoundRetired.wav"));
    EXPECT_TRUE(fs::exists(dir / "SoundEdited.wav"));
    EXPECT_NE(again.output.find("SoundEdited.wav"), std::string::npos) << "says what it kept";
    EXPECT_EQ(test::fileBytes(dir / "mine.wav"), "the player's own");
    EXPECT_EQ(test::fileBytes(dir / "notes.txt"), "kept");
    EXPECT_TRUE(fs::exists(dir.parent_path() / "escape.wav")) << "only names in the folder itself";
    listShippedGames();
    for (const auto& cue : allSoundCues()) EXPECT_TRUE(fs::exists(dir / (cue.name + ".wav"))) << cue.name;
    // The second run must replace the record rather than add to it, or the entry appended above
    // would still be there.
    EXPECT_EQ(test::fileBytes(manifest).find("SoundRetired"), std::string::npos) << "the record holds this run's clips";
}

}  // namespace
}  // namespace vs
