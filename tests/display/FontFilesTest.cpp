// The texts' fonts are found through fontconfig by family: the family when it
// is installed, what fontconfig offers in its place when not, nothing when no
// font is known at all.
#include "platform/os/FontFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// Looks fonts up through FontLocator, once with the machine's own fontconfig set-up and once with
// small set-ups built for the test. The system locator supplies the real font files, setUpWith
// copies the chosen ones into a folder of their own and writes a configuration naming only that
// folder, and a second locator is then made from that configuration. The tests need the DejaVu
// faces installed on the machine.
class FontFilesTest : public ::testing::Test {
protected:
    // A fontconfig set-up that knows only these files of the system's own.
    std::string setUpWith(const std::vector<FontFace>& faces, const std::string& name) {
        const std::string dir = folder.path() + "/" + name;
        fs::create_directories(dir);
        for (FontFace f : faces) {
            const FontFile file = system.find(f);
            // This records a failure but does not stop the helper, so the copy below still runs
            // with whatever path was found.
            if (!file.exact) ADD_FAILURE() << faceName(f) << " is not installed on this machine";
            fs::copy_file(file.path, dir + "/" + fs::path(file.path).filename().string());
        }
        const std::string conf = dir + "/fonts.conf";
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a locator reads it. The cache is kept inside the same folder, apart
        // from the system's.
        std::ofstream(conf) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig><dir>"
                            << dir << "</dir><cachedir>" << dir << "/cache</cachedir></fontconfig>\n";
        return conf;
    }
    test::TempFolder folder{"vs-fonts"};
    FontLocator system;
};

TEST_F(FontFilesTest, EachFaceIsFoundByItsFamilyAndWeight) {
    for (FontFace face : {FontFace::Regular, FontFace::Bold, FontFace::Mono, FontFace::MonoBold}) {
        const FontFile f = system.find(face);
        EXPECT_TRUE(f.exact) << faceName(face) << ": " << f.foundFamily << " " << f.path;
        EXPECT_TRUE(fs::exists(f.path)) << f.path;
    }
    // Were the weight ignored in the search, both faces would come back as the same file.
    EXPECT_NE(system.find(FontFace::Regular).path, system.find(FontFace::Bold).path);
    EXPECT_EQ(faceOf(true, true), FontFace::MonoBold);
    EXPECT_EQ(faceName(FontFace::MonoBold), "DejaVu Sans Mono Bold");
}

TEST_F(FontFilesTest, AMissingFamilyOrWeightGetsWhatFontconfigOffersAndNoFontGetsNothing) {
    const FontLocator sansOnly(setUpWith({FontFace::Regular}, "sans"));
    const FontFile regular = sansOnly.find(FontFace::Regular);
    EXPECT_TRUE(regular.exact);
    for (FontFace missing : {FontFace::Bold, FontFace::Mono}) {
        const FontFile f = sansOnly.find(missing);
        EXPECT_FALSE(f.exact) << faceName(missing);
        // Both a missing weight and a missing family end at the same file, and only the exact flag
        // tells the caller that it is a substitute.
        EXPECT_EQ(f.path, regular.path) << "the one font there stands in";
    }

    // No faces means a folder holding just the configuration file, so there is nothing to offer as
    // a substitute and the path stays empty.
    const FontLocator none(setUpWith({}, "none"));
    EXPECT_TRUE(none.find(FontFace::Regular).path.empty());
    EXPECT_FALSE(none.find(FontFace::Regular).exact);
}

}  // namespace
}  // namespace vs
