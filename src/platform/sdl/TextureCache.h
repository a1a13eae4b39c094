#pragma once
// The renderer's textures: drawings rasterised from SVG once per drawn pixel
// size, texts once per string, size and colour, and made once from those the
// variants a frame asks for (a drawing turned by an angle, a drawing smeared
// for motion blur). Every frame of an animation stays cached while it plays:
// only textures that no frame used for a while are dropped, and only once the
// cache holds more than its budget, or when no frame used them for long; and
// when what was used within those seconds is itself over the budget, what the
// latest frame did not use, the longest unused first.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace vs {

struct CachedTexture {
    SDL_Texture* tex = nullptr;  // null: could not be made (a missing drawing draws the placeholder)
    int w = 0, h = 0;
    int ox = 0, oy = 0;           // where its pixels lie in the drawing (trimmed of transparent edges)
    bool opaque = false;          // every pixel fully covered: may be copied without blending
    bool pending = false;         // asked for in this frame, rasterised by rasteriseAsked()
    bool readable = false;        // its ARGB8888 pixels can be read in place (SDL_LockTexture)
    std::uint64_t serial = 0;     // unique for what the texture shows
    std::uint64_t lastFrame = 0;
    std::uint64_t lastUsedMs = 0;
};

class TextureCache {
public:
    // readable: make drawings and texts as textures whose pixels a software
    // renderer's caller can read in place.
    TextureCache(SDL_Renderer* renderer, bool readable);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // Starts a frame: what it uses is marked with it.
    void beginFrame();
    // The drawing at w x h pixels. A drawing not cached yet comes back pending
    // and is rasterised, with every other one the frame asked for, by
    // rasteriseAsked(); on several threads when there are several.
    CachedTexture* art(const std::string& svg, int w, int h);
    // The same, trimmed to the rectangle of its pixels that are not fully
    // transparent (at ox, oy of the drawing): for a drawing copied unturned,
    // unflipped and at its size, the same pixels from a texture that may be
    // much smaller (a win line's drawing covers the reels but shows a thin band).
    CachedTexture* trimmedArt(const std::string& svg, int w, int h);
    // The drawing smeared vertically over blurPx pixels (taller by blurPx - 1),
    // or nullptr while it is being made: a few are made per frame, from
    // rasteriseAsked(), so that the first frames of a spin are not held up.
    CachedTexture* blurredArt(const std::string& svg, int w, int h, int blurPx);
    // A cached drawing drawn w x h, turned by `degrees` about its centre and
    // flipped, exactly as a turned copy would draw it at (pad, pad) of a square
    // canvas of side `side` (made once, then copied like any texture: the
    // software renderer turns a texture anew on every copy otherwise).
    CachedTexture* turnedArt(const CachedTexture& base, const std::string& svg, double degrees, int flip, float w,
                             float h, int pad, int side);
    // A text in its own colour, wrapped at wrap pixels; with shadow, its drop
    // shadow too (nullptr when it could not be made).
    CachedTexture* text(const std::string& text, int px, int font, int wrap, int align, std::uint32_t rgb,
                        CachedTexture** shadow = nullptr);
    // The largest size up to px at which the text stands on one line of
    // width pixels (never below a third of px).
    int fittingSize(const std::string& text, int px, int font, int width);
    void rasteriseAsked();
    // The latest rasteriseAsked() dropped drawings to make room for the frame's
    // new ones: what was on screen before is giving way (another page, its lines).
    bool madeRoom() const { return madeRoom_; }
    // Marks a texture as used by the current frame.
    void use(CachedTexture* t);
    // Drops what no recent frame used, once over budget.
    void evict();
    void clear();

    int svgRasterisations() const { return svgRasterisations_; }
    int textRasterisations() const { return textRasterisations_; }
    std::size_t size() const;
    std::size_t bytes() const { return bytes_; }

private:
    // drawing, w, h, and the variant: 0 whole, kTrimmed, or smeared over that many pixels
    using ArtKey = std::tuple<std::string, int, int, int>;
    static constexpr int kTrimmed = -1;
    using TurnKey = std::tuple<std::string, int, int, double, int, float, float>;
    using TextKey = std::tuple<std::string, int, int, int, int, std::uint32_t, bool>;  // ..., shadow
    struct Job {
        std::string svg;
        int w = 0, h = 0, blur = 0;
        CachedTexture* into = nullptr;
        SDL_Surface* surface = nullptr;
        bool opaque = false;
        int ox = 0, oy = 0;
    };
    // The art's entry of this variant (0, kTrimmed or a blur), asked of the
    // queue that makes it when it is new; marked used.
    CachedTexture& ask(const std::string& svg, int w, int h, int variant, std::vector<Job>& queue);
    void finish(Job& job);
    // Rasterises jobs [from, to) and makes their textures.
    void rasterise(std::vector<Job>& jobs, std::size_t from, std::size_t to);
    static std::size_t jobBytes(const Job& job);
    // Makes t's texture from the surface (not freed here).
    void upload(CachedTexture& t, SDL_Surface* surface);
    CachedTexture* fresh(CachedTexture& t);
    void drop(CachedTexture& t);
    // Drops what the latest frame did not use, the longest unused first,
    // until at most `bytes` are held.
    void dropTo(std::size_t bytes);
    TTF_Font* font(int which, int px);
    SDL_Surface* renderText(const std::string& text, int px, int font, int wrap, int align, std::uint32_t rgb);

    SDL_Renderer* renderer_;
    bool readable_;
    std::map<ArtKey, CachedTexture> art_;
    std::map<TurnKey, CachedTexture> turned_;
    std::map<TextKey, CachedTexture> texts_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, int, int, int>, int> fitted_;  // text, px, font, width
    std::set<std::string> reported_;
    std::vector<Job> asked_;
    std::vector<Job> blurQueue_;
    std::uint64_t frame_ = 0;
    std::uint64_t frameMs_ = 0;
    std::uint64_t lastForgetMs_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::size_t bytes_ = 0;
    bool madeRoom_ = false;
    int svgRasterisations_ = 0;
    int textRasterisations_ = 0;
};

}  // namespace vs
