// The texture cache's bound when every drawing was used within the last
// seconds (free games over the base game): age alone would keep them all.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/TextureCache.h"
#include "support/HiddenWindow.h"

namespace vs {
namespace {

TEST(TextureCacheTest, OverBudgetDropsTheLongestUnusedButNeverTheLatestFrames) {
    startOffscreenVideo();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(target, nullptr);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    {
        TextureCache cache(renderer, false);
        constexpr std::size_t kBudget = 40u << 20;
        // Twelve drawings of 5.3 MB (4:3 in 1400 x 1000), one a frame, all within a second.
        auto ask = [&](int i) {
            cache.beginFrame();
            CachedTexture* t = cache.art("cards/bg.svg", 1400 + i, 1000);
            cache.rasteriseAsked();
            cache.evict();
            return t;
        };
        CachedTexture* latest = nullptr;
        for (int i = 0; i < 12; ++i) {
            latest = ask(i);
            ASSERT_NE(latest->tex, nullptr) << "the drawing could not be rasterised";
            EXPECT_LE(cache.bytes(), kBudget + (6u << 20)) << "after frame " << i;
        }
        EXPECT_LE(cache.bytes(), kBudget);
        // The latest frame's drawing is kept; the first one went and is made again.
        const int made = cache.svgRasterisations();
        EXPECT_EQ(ask(11), latest);
        EXPECT_EQ(cache.svgRasterisations(), made);
        EXPECT_NE(ask(0)->tex, nullptr);
        EXPECT_EQ(cache.svgRasterisations(), made + 1);
        EXPECT_NE(ask(11)->tex, nullptr);
        EXPECT_EQ(cache.svgRasterisations(), made + 1);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
}  // namespace vs
