#include "platform/sdl/AreaCache.h"

#include <SDL.h>

#include <algorithm>

namespace vs {

namespace {
// Compositions take at most this many halves of a window's pixels: every
// frame of five symbols' pulse takes some 1.1 windows. Beside the backdrop
// (one window) and the textures' budget, much more takes the peak in play at
// 1920x1080 past 120 MB.
constexpr std::size_t kCompositionHalfWindows = 3;
// Compositions remembered as asked for, to know the second time.
constexpr std::size_t kSeen = 256;
// A backdrop or composition no frame copied for this many frames gives its memory back.
constexpr std::uint64_t kIdleFrames = 120;

std::size_t pixelBytes(const PixelRect& r) { return static_cast<std::size_t>(r.area()) * 4; }
}  // namespace

AreaCache::AreaCache(SDL_Renderer* renderer, std::uint32_t pixelFormat) : renderer_(renderer), format_(pixelFormat) {}

AreaCache::~AreaCache() { clear(); }

void AreaCache::dropBackdrop() {
    if (backdrop_) SDL_DestroyTexture(backdrop_);
    backdrop_ = nullptr;
    backdropW_ = backdropH_ = 0;
    held_.clear();
}

void AreaCache::dropUnused() {
    // endFrame() has counted the latest frame: what it copied was used at frame_ - 1.
    std::erase_if(compositions_, [this](Composition& c) {
        if (c.lastFrame + 1 >= frame_) return false;
        compositionBytes_ -= pixelBytes(c.name.area);
        SDL_DestroyTexture(c.tex);
        return true;
    });
    if (backdrop_ && backdropUsed_ + 1 < frame_) dropBackdrop();
}

void AreaCache::clear() {
    dropBackdrop();
    askedNow_.clear();
    askedBefore_.clear();
    for (Composition& c : compositions_) SDL_DestroyTexture(c.tex);
    compositions_.clear();
    compositionBytes_ = 0;
    seen_.clear();
    seenNext_ = 0;
}

std::size_t AreaCache::budget() const {
    return kCompositionHalfWindows * pixelBytes(PixelRect{0, 0, windowW_, windowH_}) / 2;
}

void AreaCache::endFrame(int windowW, int windowH) {
    ++frame_;
    windowW_ = windowW, windowH_ = windowH;
    // What the last frames did not copy gives its memory back.
    if (frame_ % kIdleFrames == 0) std::erase_if(compositions_, [this](Composition& c) {
        if (frame_ - c.lastFrame < kIdleFrames) return false;
        compositionBytes_ -= pixelBytes(c.name.area);
        SDL_DestroyTexture(c.tex);
        return true;
    });
    if (backdrop_ && frame_ - backdropUsed_ > kIdleFrames) dropBackdrop();
    askedBefore_.swap(askedNow_);
    askedNow_.clear();
}

bool AreaCache::copyComposition(const Named& n) {
    for (Composition& c : compositions_) {
        if (!(c.name == n)) continue;
        c.lastFrame = frame_;
        const SDL_Rect dst{n.area.x, n.area.y, n.area.w, n.area.h};
        SDL_RenderCopy(renderer_, c.tex, nullptr, &dst);
        return true;
    }
    return false;
}

bool AreaCache::askComposition(const Named& n) {
    const bool before = std::find(seen_.begin(), seen_.end(), n) != seen_.end();
    if (seen_.size() < kSeen) {
        seen_.push_back(n);
    } else {
        seen_[seenNext_] = n;
        seenNext_ = (seenNext_ + 1) % kSeen;
    }
    return before && pixelBytes(n.area) * 4 <= budget();
}

bool AreaCache::dropIdle() {
    auto oldest = std::min_element(compositions_.begin(), compositions_.end(),
                                   [](const Composition& a, const Composition& b) { return a.lastFrame < b.lastFrame; });
    if (frame_ - oldest->lastFrame < kIdleFrames) return false;
    compositionBytes_ -= pixelBytes(oldest->name.area);
    SDL_DestroyTexture(oldest->tex);
    compositions_.erase(oldest);
    return true;
}

void AreaCache::keepComposition(const Named& n) {
    const std::size_t bytes = pixelBytes(n.area);
    // Only compositions no frame copied for a while make room: an animation
    // longer than the budget then keeps the frames it has (a loop that
    // replaced its oldest frame by its newest would never copy one).
    while (!compositions_.empty() && compositionBytes_ + bytes > budget()) {
        if (!dropIdle()) return;
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(n.area.area()));
    const SDL_Rect r{n.area.x, n.area.y, n.area.w, n.area.h};
    if (SDL_RenderReadPixels(renderer_, &r, format_, pixels.data(), n.area.w * 4) != 0) return;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, n.area.w, n.area.h);
    if (!tex) return;
    SDL_UpdateTexture(tex, nullptr, pixels.data(), n.area.w * 4);
    // What the window showed is copied back as it was.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    compositions_.push_back(Composition{n, tex, frame_});
    compositionBytes_ += bytes;
}

bool AreaCache::backdropHolds(const Named& n) const { return std::find(held_.begin(), held_.end(), n) != held_.end(); }

bool AreaCache::askBackdrop(const Named& n) {
    askedNow_.push_back(n);
    return std::find(askedBefore_.begin(), askedBefore_.end(), n) != askedBefore_.end();
}

bool AreaCache::beginBackdrop(const Named& n, int w, int h) {
    if (!backdrop_ || backdropW_ != w || backdropH_ != h) {
        if (backdrop_) SDL_DestroyTexture(backdrop_);
        backdrop_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, w, h);
        backdropW_ = w, backdropH_ = h;
        held_.clear();
    }
    if (!backdrop_ || SDL_SetRenderTarget(renderer_, backdrop_) != 0) return false;
    backdropUsed_ = frame_;
    std::erase_if(held_, [&](const Named& h) { return h.area.overlaps(n.area); });
    held_.push_back(n);
    return true;
}

void AreaCache::endBackdrop() { SDL_SetRenderTarget(renderer_, nullptr); }

void AreaCache::copyBackdrop(const PixelRect& area) {
    backdropUsed_ = frame_;
    const SDL_Rect r{area.x, area.y, area.w, area.h};
    SDL_SetTextureBlendMode(backdrop_, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(backdrop_, 255);
    SDL_RenderCopy(renderer_, backdrop_, &r, &r);
}

}  // namespace vs
