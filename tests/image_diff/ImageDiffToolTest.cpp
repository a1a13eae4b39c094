// The golden pictures' comparer: alike within its tolerance and share, a
// difference beyond them fails with a picture of where, and pictures of
// another size or that do not load are told apart.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/ChildProgram.h"
#include "support/TempFolder.h"

namespace vs::test {
namespace {

namespace fs = std::filesystem;

// Drives the picture comparer as a separate program and judges it by its exit status, its output
// and the diff picture it writes. Each test paints small grey PNGs into a temporary folder, passes
// their paths as one string of words and checks the result: 0 for alike, 1 for different, 2 for an
// error. Set-up has to run first, since the pictures are written under the folder it stores.
class ImageDiffTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip also returns from set-up, so the test body does not run when the tool is not
        // built.
        if (!fs::exists(tool())) GTEST_SKIP() << "build the varento-imagediff target first";
        ASSERT_FALSE(folder_.path().empty());
        dir_ = folder_.path();
    }
    static std::string tool() { return std::string(VS_TOOLS_DIR) + "/varento-imagediff"; }

    // A 100 x 100 grey picture; the first `changed` pixels are `delta` levels brighter.
    std::string picture(const std::string& name, int changed = 0, int delta = 0, int size = 100) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
        auto* px = static_cast<Uint8*>(s->pixels);
        for (int i = 0; i < size * size; ++i) {
            // Pixels count row by row, and rows are stepped by pitch because a surface may pad
            // them: at size 100, i = 250 is row 2, column 50.
            Uint8* p = px + (i / size) * s->pitch + (i % size) * 4;
            // A delta of 40 gives 140; above 155 the cast to a byte would wrap round to a dark
            // value.
            const Uint8 v = static_cast<Uint8>(100 + (i < changed ? delta : 0));
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
        const std::string path = (dir_ / name).string();
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
        SDL_FreeSurface(s);
        return path;
    }

    // The tool with these words as its arguments.
    static ProgramRun run(const std::string& args) {
        // The words are split at white space, so a path with a space in it would reach the tool as
        // two arguments.
        std::vector<std::string> argv{tool()};
        std::istringstream words(args);
        for (std::string w; words >> w;) argv.push_back(w);
        return runProgram(argv);
    }

    TempFolder folder_{"vs-imagediff-"};
    fs::path dir_;
};

TEST_F(ImageDiffTool, AlikeWithinTheToleranceAndTheShare) {
    const std::string golden = picture("golden.png");
    // Nothing here creates "out", so the differing cases pass only if the tool makes that folder.
    const std::string diff = (dir_ / "out" / "diff.png").string();
    struct Case {
        const char* what;
        int changed, delta;
        int exit;
    };
    // A share of 0.0001 of 10000 pixels allows one pixel beyond the tolerance, so one passes and
    // two fail. The tolerance itself is inclusive: 8 levels off is alike, 9 is not.
    const Case cases[] = {
        {"the same picture", 0, 0, 0},
        {"every pixel a few levels off", 10000, 8, 0},
        {"one pixel in ten thousand beyond", 1, 40, 0},
        {"two pixels in ten thousand beyond", 2, 40, 1},
        {"every pixel beyond", 10000, 9, 1},
    };
    for (const Case& c : cases) {
        const std::string actual = picture("actual.png", c.changed, c.delta);
        // A diff left by the case before would spoil the check that this run wrote one.
        fs::remove(diff);
        const ProgramRun r = run(golden + " " + actual + " --diff " + diff + " --tolerance 8 --max-share 0.0001");
        EXPECT_EQ(r.exitStatus, c.exit) << c.what << "\n" << r.output;
        EXPECT_EQ(fs::exists(diff), c.exit == 1) << c.what << ": a diff picture only for a difference";
        if (c.exit == 1) {
            EXPECT_NE(r.output.find("differences: " + diff), std::string::npos) << r.output;
        }
    }
}

TEST_F(ImageDiffTool, TheDiffShowsWhereInRed) {
    const std::string diff = (dir_ / "diff.png").string();
    // No tolerance or share is given, so the tool's defaults must report 50 pixels that are 60
    // levels off.
    ASSERT_EQ(run(picture("golden.png") + " " + picture("actual.png", 50, 60) + " --diff " + diff).exitStatus, 1);
    SDL_Surface* loaded = IMG_Load(diff.c_str());
    ASSERT_NE(loaded, nullptr);
    // A loaded PNG can have another pixel layout; the conversion makes bytes 0 and 1 red and
    // green.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    const auto* px = static_cast<const Uint8*>(s->pixels);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);  // the first pixel changed
    // The last pixel, index 9999, lies far past the 50 changed ones.
    const Uint8* same = px + 99 * s->pitch + 99 * 4;
    EXPECT_EQ(same[0], same[1]) << "an unchanged pixel is grey";
    EXPECT_LT(same[0], 100) << "and dimmed";
    SDL_FreeSurface(s);
}

TEST_F(ImageDiffTool, AnotherSizeDiffersAndAPictureThatDoesNotLoadIsAnError) {
    const std::string golden = picture("golden.png");
    const ProgramRun size = run(golden + " " + picture("small.png", 0, 0, 50));
    EXPECT_EQ(size.exitStatus, 1);
    EXPECT_NE(size.output.find("50x50"), std::string::npos) << size.output;
    const ProgramRun missing = run(golden + " " + (dir_ / "none.png").string());
    EXPECT_EQ(missing.exitStatus, 2);
    EXPECT_NE(missing.output.find("cannot read"), std::string::npos) << missing.output;
    EXPECT_EQ(run(golden).exitStatus, 2) << "two pictures are needed";
}

}  // namespace
}  // namespace vs::test
