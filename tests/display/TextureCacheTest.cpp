// The texture cache's bound when every drawing was used within the last
// seconds (free games over the base game): age alone would keep them all.

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/TextureCache.h"
#include "support/HiddenWindow.h"

namespace vs {
namespace {

// A software renderer over a small surface: the cache's textures are made
// by it, whatever size the target.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        startOffscreenVideo();
        target = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target, nullptr);
        renderer = SDL_CreateSoftwareRenderer(target);
        ASSERT_NE(renderer, nullptr);
    }
    void TearDown() override {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (target) SDL_FreeSurface(target);
    }
    SDL_Surface* target = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(TextureCacheTest, OverBudgetDropsTheLongestUnusedButNeverTheLatestFrames) {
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

TEST_F(TextureCacheTest, APageThatAsksForNewDrawingsFindsRoomBeforeTheyAreMade) {
    TextureCache cache(renderer, false);
    constexpr std::size_t kBudget = 40u << 20;
    constexpr std::size_t kDrawing = 1400u * 1050u * 4u;  // 4:3 in 1400 x 1000 is 1333 x 1000; at most this
    // One page: seven drawings of 5.3 MB, all on screen, under the budget.
    auto frame = [&](int first, int count) {
        cache.beginFrame();
        for (int i = first; i < first + count; ++i) cache.art("cards/bg.svg", 1400 + i, 1000);
        cache.rasteriseAsked();
    };
    frame(0, 7);
    cache.evict();
    ASSERT_GT(cache.bytes(), kBudget - 2 * kDrawing);
    // The next page: three new drawings. The first page's are made way for
    // as soon as the frame asks, not only once it has ended.
    frame(100, 3);
    EXPECT_LE(cache.bytes(), kBudget);
    cache.evict();
    EXPECT_LE(cache.bytes(), kBudget);
}

// A drawing that shows a thin band of a wide canvas (a win line over the
// reels) is kept as that band: the same pixels where they lie, a fraction of the bytes.
TEST_F(TextureCacheTest, ATrimmedDrawingKeepsOnlyItsVisiblePixelsWhereTheyLie) {
    TextureCache cache(renderer, true);
    cache.beginFrame();
    const std::string band = displayDataFile("band.svg"), ring = displayDataFile("ring.svg");
    CachedTexture* whole = cache.art(band, 400, 200);
    CachedTexture* trimmed = cache.trimmedArt(band, 400, 200);
    CachedTexture* ringTrimmed = cache.trimmedArt(ring, 100, 100);
    cache.rasteriseAsked();
    ASSERT_TRUE(whole->tex && trimmed->tex && whole->readable && trimmed->readable);
    EXPECT_EQ(whole->w, 400);
    EXPECT_LT(trimmed->w * trimmed->h * 3, whole->w * whole->h) << "a third of the canvas at most";
    EXPECT_GT(trimmed->oy, 100);
    EXPECT_LT(trimmed->ox, 20);
    // Pixel for pixel the whole drawing's, where they lie in it.
    void* wp = nullptr;
    void* tp = nullptr;
    int wPitch = 0, tPitch = 0;
    ASSERT_EQ(SDL_LockTexture(static_cast<SDL_Texture*>(whole->tex), nullptr, &wp, &wPitch), 0);
    ASSERT_EQ(SDL_LockTexture(static_cast<SDL_Texture*>(trimmed->tex), nullptr, &tp, &tPitch), 0);
    auto at = [](void* p, int pitch, int x, int y) {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p) + y * pitch)[x];
    };
    int differing = 0, shownOutside = 0;
    for (int y = 0; y < whole->h; ++y)
        for (int x = 0; x < whole->w; ++x) {
            const int tx = x - trimmed->ox, ty = y - trimmed->oy;
            const bool inside = tx >= 0 && ty >= 0 && tx < trimmed->w && ty < trimmed->h;
            if (inside) differing += at(wp, wPitch, x, y) != at(tp, tPitch, tx, ty);
            else shownOutside += (at(wp, wPitch, x, y) >> 24) != 0;
        }
    SDL_UnlockTexture(static_cast<SDL_Texture*>(trimmed->tex));
    SDL_UnlockTexture(static_cast<SDL_Texture*>(whole->tex));
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(shownOutside, 0);
    // A drawing that fills most of its canvas is kept whole.
    EXPECT_EQ(ringTrimmed->w, 100);
    EXPECT_EQ(ringTrimmed->ox, 0);
}

}  // namespace
}  // namespace vs
