// The vector blend gives the very pixels SDL's own blit gives.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/PixelBlend.h"
#include "platform/sdl/SdlInit.h"

namespace vs {
namespace {

// Blends the same pixels twice, once with SDL_BlitSurface and once with blendRow, and requires
// equal colours. The rounding is first asked of sdlBlendRounding and then passed to blendRow, so
// the comparison follows the SDL in use. Rows are found by pitch, which counts bytes, so the
// offset is added before the cast to whole pixels.
std::uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
}

TEST(PixelBlendTest, MatchesSdlsBlitForEveryAlphaAndRowLength) {
    const BlendRounding rounding = sdlBlendRounding();
    ASSERT_NE(rounding, BlendRounding::none) << "neither rounding matches this SDL's blit";
    // Rows of every length up to 40 (the vector loop's remainders), every alpha, mostly
    // mid-range values and the extremes.
    constexpr int kW = 40, kH = 300;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    // The seed is fixed and the unsigned arithmetic wraps, so each run blends the same pixels.
    std::uint32_t seed = 7;
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    std::vector<std::uint32_t> mine(static_cast<std::size_t>(kW * kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const std::uint32_t a = (y * kW + x) % 256;
            // Rows take turns: white, black, then random colours.
            const std::uint32_t c = y % 3 == 0 ? 0xffffff : y % 3 == 1 ? 0 : next() >> 8;
            row(src, y)[x] = (a << 24) | c;
            row(sdl, y)[x] = mine[static_cast<std::size_t>(y * kW + x)] = next() >> 8;
        }
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    for (int y = 0; y < kH; ++y) {
        // The length runs from 1 in row 0 to 40 in row 39 and starts again at 1 in row 40.
        const int n = y % kW + 1;
        SDL_Rect part{0, y, n, 1};
        SDL_Rect at{0, y, n, 1};
        SDL_BlitSurface(src, &part, sdl, &at);
        blendRow(row(src, y), mine.data() + y * kW, n, rounding);
    }
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            ASSERT_EQ(mine[static_cast<std::size_t>(y * kW + x)] & 0xffffff, row(sdl, y)[x] & 0xffffff)
                << "pixel " << x << " of row " << y << ", source " << std::hex << row(src, y)[x];
    SDL_FreeSurface(src);
    SDL_FreeSurface(sdl);
}

}  // namespace
}  // namespace vs
