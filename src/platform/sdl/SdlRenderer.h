#pragma once
// Draws a Stage with an SDL_Renderer. Each frame is first listed (every fill
// and texture copy, in window pixels) and compared with the last: only the
// pixels where the two differ are painted again, where the renderer keeps its
// pixels between frames (SDL's software renderer does; a GPU's back buffer
// does not, and is painted whole). Drawings are rasterised from SVG once per
// drawn pixel size and texts once per string and size (TextureCache).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/PixelBlend.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace vs {

class AreaCache;
class TextureCache;
struct CachedTexture;

class SdlRenderer {
public:
    // target: the surface a software renderer of SDL_CreateSoftwareRenderer
    // draws into, kept from frame to frame as a window's own pixels are (in
    // the browser presented to the canvas); none for a window's renderer.
    explicit SdlRenderer(SDL_Renderer* renderer, Stage& stage, SDL_Surface* target = nullptr);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws and presents when the display changed since the last drawing, a
    // glide is under way, or when forced (then the whole window is painted).
    // Returns whether it drew.
    bool render(bool force = false);
    // Brings the back buffer up to date with the stage, without presenting;
    // false when no pixel had to change.
    bool draw();
    // Shows what the last draw() painted.
    void present();
    // The next drawing paints the whole window (exposed, resized).
    void invalidate() { full_ = true; }

    SDL_Renderer* sdl() const { return renderer_; }
    Stage& stage() const { return stage_; }
    Color background{0, 0, 0, 255};
    // Paint only what changed. Off, every drawing paints the whole window (the
    // reference the damage is checked against).
    bool damageTracking = true;
    // Draw clips that glide at speed with their vertical smear (ClipMotion).
    bool motionBlur = false;
    // A glide was under way at the last drawing: the next is due at the
    // display's next refresh, not at the next change.
    bool animating() const { return animating_; }
    // Whether the renderer keeps its pixels from one frame to the next.
    bool keepsPixels() const { return keepsPixels_; }

    // Figures for tests, tools and benchmarks.
    int svgRasterisations() const;
    int textRasterisations() const;
    std::size_t cachedTextures() const;
    std::size_t cachedBytes() const;       // textures, then kept areas below
    std::size_t keptAreaBytes() const;
    long long lastPaintedPixels() const { return paintedPixels_; }
    void clearCaches();

private:
    struct Xf {
        double tx = 0, ty = 0, sx = 1, sy = 1, alpha = 1;
        int blurPx = 0;
    };
    // An art piece waiting for its texture, placed once the frame's drawings are rasterised.
    struct ArtRef {
        std::size_t item = 0;
        CachedTexture* base = nullptr;
        std::string svg;
        double cx = 0, cy = 0, dw = 0, dh = 0;
        int pw = 0, ph = 0;
        int blurPx = 0;
    };
    void collect(const Clip& c, const Xf& parent, const std::optional<PixelRect>& clip);
    void addRect(const Clip& c, int piece, const RectPiece& r, const Xf& xf, const std::optional<PixelRect>& clip);
    void addArt(const Clip& c, int piece, const ArtPiece& a, const Xf& xf, const std::optional<PixelRect>& clip);
    void addText(const Clip& c, const Xf& xf, const std::optional<PixelRect>& clip);
    DrawItem& push(const Clip& c, int piece, DrawKind kind, const std::optional<PixelRect>& clip);
    void seal(DrawItem& item, const PixelRect& reach);
    void placeArt(const ArtRef& ref);
    void paint(const PixelRect& area);
    void paintItem(const DrawItem& item);
    // Blends a readable texture straight into the window's pixels; false when
    // the piece is not one that can be.
    bool blendDirectly(const DrawItem& item);
    void paintRange(const PixelRect& area, std::size_t from, std::size_t to);
    void fillBackground(const PixelRect& area);
    void setClip(const PixelRect& r);
    // The pixels a pixel-keeping renderer draws into.
    SDL_Surface* drawnSurface() const;

    SDL_Renderer* renderer_;
    SDL_Window* window_ = nullptr;  // the window a pixel-keeping renderer draws into
    SDL_Surface* target_ = nullptr;  // or the surface it draws into
    Stage& stage_;
    std::unique_ptr<TextureCache> cache_;
    bool keepsPixels_ = false;
    bool full_ = true;
    bool animating_ = false;
    bool presentWhole_ = true;
    std::uint64_t lastGeneration_ = 0;
    std::int64_t lastClock_ = 0;
    std::int64_t now_ = 0;
    int outW_ = 0, outH_ = 0;
    std::vector<DrawItem> items_;   // the frame being drawn
    std::vector<DrawItem> shown_;   // the frame on screen
    std::vector<ArtRef> artRefs_;
    std::vector<PixelRect> damage_;
    std::vector<char> changed_;        // per piece of the frame: differs from the frame on screen
    std::vector<std::size_t> touching_;  // the pieces that touch the area being painted
    std::unique_ptr<AreaCache> areas_;
    std::optional<PixelRect> clipSet_;
    BlendRounding directBlend_ = BlendRounding::none;  // none: every blend through SDL
    bool intoWindow_ = true;  // painting into the window, not into the backdrop
    long long paintedPixels_ = 0;
};

// Draws the stage and writes the back buffer to a PNG before presenting it.
bool saveScreenshot(SdlRenderer& renderer, const std::string& path);

}  // namespace vs
