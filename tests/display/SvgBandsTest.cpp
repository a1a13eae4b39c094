// A large drawing rasterised in bands on several threads comes out as the
// whole drawing rasterised at once.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/os/AssetDir.h"
#include "platform/sdl/SvgRaster.h"
#include "support/HiddenWindow.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

struct Difference {
    int largest = 0;    // of a channel, in levels
    double mean = 0;    // of every channel of every pixel, in levels
};

Difference compare(SDL_Surface* a, SDL_Surface* b) {
    Difference d;
    double sum = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x) {
            if (ra[x] == rb[x]) continue;
            for (int shift = 0; shift < 32; shift += 8) {
                const int diff = std::abs(static_cast<int>((ra[x] >> shift) & 0xff) - static_cast<int>((rb[x] >> shift) & 0xff));
                d.largest = std::max(d.largest, diff);
                sum += diff;
            }
        }
    }
    d.mean = sum / (4.0 * a->w * a->h);
    return d;
}

struct BandCase {
    std::string drawing;
    int w, h;          // asked for: the width sets the scale, or the height, or neither exactly
    int largest;       // levels a channel may differ by
    double mean;       // levels all channels may differ by on average
};

class SvgBandsTest : public ::testing::TestWithParam<BandCase> {};

// The rasteriser steps along an edge from its top in rounded fixed point, so a
// long slanted edge drifts by up to a pixel towards the bottom of a whole
// drawing, while a band starts it afresh: slanted lines of the game's art
// shift by a fraction of a pixel, on average about a level. Straight
// edges, gradients and opacity are the same to a level.
TEST_P(SvgBandsTest, BandsPutTogetherAreTheWholeDrawing) {
    const BandCase c = GetParam();
    SDL_Surface* whole = rasteriseSvgText(test::fileBytes(c.drawing), c.w, c.h);
    ASSERT_NE(whole, nullptr) << c.drawing;

    SvgJob job{c.drawing, c.w, c.h, nullptr};
    rasteriseSvgs({&job}, 6);
    ASSERT_NE(job.surface, nullptr);
    ASSERT_EQ(job.surface->w, whole->w);
    ASSERT_EQ(job.surface->h, whole->h);
    const Difference d = compare(whole, job.surface);
    EXPECT_LE(d.largest, c.largest) << c.drawing;
    EXPECT_LT(d.mean, c.mean) << c.drawing;
    SDL_FreeSurface(whole);
    SDL_FreeSurface(job.surface);
}

INSTANTIATE_TEST_SUITE_P(Drawings, SvgBandsTest,
                         ::testing::Values(BandCase{displayDataFile("bands.svg"), 1800, 1350, 1, 0.05},
                                           BandCase{displayDataFile("bands.svg"), 1799, 1400, 1, 0.05},
                                           BandCase{displayDataFile("bands.svg"), 2000, 1111, 1, 0.05},
                                           BandCase{artPath("frame/surround.svg"), 1800, 1080, 255, 2.0},
                                           BandCase{artPath("frame/splash.svg"), 1440, 1080, 255, 2.0},
                                           BandCase{artPath("lobby/lobby_bg.svg"), 1441, 1080, 255, 2.0},
                                           BandCase{artPath("varento/page_bg.svg"), 1000, 2000, 255, 2.0},
                                           BandCase{artPath("varento/sym_03.svg"), 900, 900, 255, 2.0}),
                         [](const ::testing::TestParamInfo<BandCase>& info) {
                             // "surround_1800x1080": the drawing and the size asked for.
                             std::string name;
                             for (char ch : std::filesystem::path(info.param.drawing).stem().string())
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name + "_" + std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(SvgRootTest, OnlyARootWithPlainSizeAndViewBoxIsCut) {
    struct Case {
        const char* text;
        bool cut;
    };
    const Case cases[] = {
        {R"(<svg xmlns="x" width="100" height="50" viewBox="0 0 200 100"><rect/></svg>)", true},
        {R"(<?xml version="1.0"?><svg width='10px' height='5px' viewBox='1,2 10,5'>)", true},
        {R"(<svg width="100%" height="100%" viewBox="0 0 10 10">)", false},
        {R"(<svg width="100" height="50">)", false},
        {R"(<svg width="100" height="50" viewBox="0 0 100 100">)", false},  // other proportions
        {R"(<svg width="100" height="50" viewBox="0 0 100 50" preserveAspectRatio="none">)", false},
        {R"(<svg width="100" height="50" viewBox="0 0 100 50)", false},  // unterminated
        {R"(<svgx width="100" height="50" viewBox="0 0 100 50">)", false},
    };
    for (const Case& c : cases) EXPECT_EQ(readSvgRoot(c.text).has_value(), c.cut) << c.text;
}

TEST(SvgRootTest, ABandNarrowsOnlyTheRootsHeightAndViewBox) {
    const std::string text =
        R"(<svg xmlns="x" viewBox="0 10 200 100" width="100" height="50"><rect height="7" width="3"/></svg>)";
    const auto root = readSvgRoot(text);
    ASSERT_TRUE(root);
    // At scale 2 (200 x 100 pixels) rows 40 to 60 are size units 20 to 30:
    // viewBox units 40 to 60 below its top at 10.
    EXPECT_EQ(svgBand(text, *root, 2.0f, 40, 60),
              R"(<svg xmlns="x" viewBox="0 50 200 20" width="100" height="10"><rect height="7" width="3"/></svg>)");
}

}  // namespace
}  // namespace vs
