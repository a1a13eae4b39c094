#pragma once
// Pixels the renderer painted before and may need again, named by a digest
// of everything that painted them (the area, what lay under it, every piece
// that touches it), so that a copy is always exactly what painting would give:
//  - backdrops: the unchanging pieces under an area that is painted again and
//    again (reels running over their window), flattened into one texture;
//  - compositions: a whole area as it was painted (each frame of a symbol's
//    win pulse, which loops), copied instead of painted from the second loop on.
// Each is kept only once it is asked for a second time, so that changes that
// never come back (the running reels) cost nothing here.

#include <cstdint>
#include <vector>

#include "platform/sdl/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace vs {

class AreaCache {
public:
    // pixelFormat: the window's own, so that a copy is a plain copy of pixels
    // and painting into the backdrop computes exactly what painting into the window would.
    AreaCache(SDL_Renderer* renderer, std::uint32_t pixelFormat);
    ~AreaCache();
    AreaCache(const AreaCache&) = delete;
    AreaCache& operator=(const AreaCache&) = delete;

    struct Named {
        PixelRect area;
        std::uint64_t digest = 0;
        bool operator==(const Named&) const = default;
    };

    // A whole area painted before: copies it to the current target and returns
    // true; false when it is not kept.
    bool copyComposition(const Named& n);
    // Whether an area just painted should be kept (it was asked for before);
    // notes that it was asked for.
    bool askComposition(const Named& n);
    // Keeps the area as the current target shows it now.
    void keepComposition(const Named& n);

    // The backdrop: whether it holds the flattened pieces; whether they were
    // asked for in the frame before (notes this frame's ask).
    bool backdropHolds(const Named& n) const;
    bool askBackdrop(const Named& n);
    // Makes the backdrop the render target for painting n (a texture of the
    // window's w x h); false when it cannot. endBackdrop() goes back to the window.
    bool beginBackdrop(const Named& n, int w, int h);
    void endBackdrop();
    void copyBackdrop(const PixelRect& area);

    // Ends a frame of a window of w x h pixels.
    void endFrame(int windowW, int windowH);
    // Drops what the latest frame did not copy.
    void dropUnused();
    void clear();
    std::size_t bytes() const { return compositionBytes_ + (backdrop_ ? static_cast<std::size_t>(backdropW_) * backdropH_ * 4 : 0); }

private:
    struct Composition {
        Named name;
        SDL_Texture* tex = nullptr;
        std::uint64_t lastFrame = 0;
    };
    bool dropIdle();
    void dropBackdrop();
    std::size_t budget() const;

    SDL_Renderer* renderer_;
    std::uint32_t format_;
    SDL_Texture* backdrop_ = nullptr;
    int backdropW_ = 0, backdropH_ = 0;
    std::uint64_t backdropUsed_ = 0;
    std::vector<Named> held_;
    std::vector<Named> askedNow_, askedBefore_;
    std::vector<Composition> compositions_;
    std::vector<Named> seen_;  // a ring of the compositions last asked for
    std::size_t seenNext_ = 0;
    std::size_t compositionBytes_ = 0;
    std::uint64_t frame_ = 0;
    int windowW_ = 0, windowH_ = 0;
};

}  // namespace vs
