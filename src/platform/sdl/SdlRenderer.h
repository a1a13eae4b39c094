#pragma once
// Draws a Stage with an SDL_Renderer. Drawings are rasterised from SVG once
// per drawn pixel size and texts once per string and size; frames reuse the
// cached textures and only modulate colour and alpha.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/display/Stage.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace vs {

class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, Stage& stage);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws and presents when the display changed since the last drawing (or
    // when forced). Returns whether it drew.
    bool render(bool force = false);
    // Clears and draws the stage into the back buffer, without presenting.
    void draw();
    void present();
    // The next render() draws even if nothing changed (window exposed, resized).
    void invalidate() { dirty_ = true; }

    SDL_Renderer* sdl() const { return renderer_; }
    Stage& stage() const { return stage_; }
    Color background{0, 0, 0, 255};

    // Figures for tests and benchmarks.
    int svgRasterisations() const { return svgRasterisations_; }
    int textRasterisations() const { return textRasterisations_; }
    std::size_t cachedTextures() const { return art_.size() + texts_.size(); }
    void clearCaches();

private:
    struct Xf {
        double tx = 0, ty = 0, sx = 1, sy = 1, alpha = 1;
    };
    struct Cached {
        SDL_Texture* tex = nullptr;  // null: the drawing could not be loaded
        SDL_Texture* shadow = nullptr;  // a text's drop shadow, made when first drawn
        int w = 0, h = 0;
        bool opaque = false;  // every pixel fully covered: drawn without blending
        std::uint64_t lastUsed = 0;
    };
    using ArtKey = std::tuple<std::string, int, int>;
    using TextKey = std::tuple<std::string, int, int, int, int, std::uint32_t>;  // text, px, font, wrap, align, rgb

    void drawClip(const Clip& c, const Xf& parent);
    void drawRect(const RectPiece& r, const Xf& xf);
    void drawArt(const ArtPiece& a, const Xf& xf);
    void drawText(const Clip& c, const Xf& xf);
    void drawChecker(double x, double y, double w, double h, double alpha);
    Cached* artTexture(const std::string& svg, int w, int h);
    Cached* textTexture(const std::string& text, int px, int font, int wrap, int align, Color color, bool withShadow);
    SDL_Texture* shadowTexture(SDL_Surface* glyphs);
    TTF_Font* font(int which, int px);
    void evict();

    SDL_Renderer* renderer_;
    Stage& stage_;
    struct PixelClip {
        int x, y, w, h;
    };
    std::optional<PixelClip> clip_;  // the clip rectangle in force while drawing
    std::uint64_t lastGeneration_ = 0;
    bool dirty_ = true;
    std::uint64_t drawCount_ = 0;
    int outW_ = 0, outH_ = 0;
    std::map<ArtKey, Cached> art_;
    std::map<TextKey, Cached> texts_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::set<std::string> reported_;
    std::size_t cachedBytes_ = 0;  // pixels held by the caches, 4 bytes each
    int svgRasterisations_ = 0;
    int textRasterisations_ = 0;
};

// Draws the stage and writes the back buffer to a PNG before presenting it.
bool saveScreenshot(SdlRenderer& renderer, const std::string& path);

}  // namespace vs
