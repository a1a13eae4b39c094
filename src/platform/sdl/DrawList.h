#pragma once
// One frame as the renderer draws it: every fill and texture copy in drawing
// order, in window pixels, with the pixels each may touch. Comparing the
// frame with the last one gives the damage: the pixels that can differ and so
// the only ones that need painting again.

#include <cstdint>
#include <vector>

namespace vs {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    PixelRect intersect(const PixelRect& o) const;
    PixelRect unite(const PixelRect& o) const;  // the bounding box of both
    bool overlaps(const PixelRect& o) const { return !intersect(o).empty(); }
    bool operator==(const PixelRect&) const = default;
};

// The smallest pixel rectangle that holds the area from (x0, y0) to (x1, y1),
// grown by one pixel on every side for the renderers' rounding.
PixelRect coveringRect(double x0, double y0, double x1, double y1);

enum class DrawKind : std::uint8_t { fill, roundedFill, texture, checker };

struct DrawItem {
    // The piece of a clip this draws, to pair it with the same piece of the last frame.
    const void* owner = nullptr;
    int piece = 0;

    DrawKind kind = DrawKind::fill;
    PixelRect bounds;           // every pixel it may change, within its clip
    bool clipped = false;
    PixelRect clip;             // the clip rectangle it is drawn under

    // What it draws: every field that changes a pixel takes part in sameDrawing.
    float x = 0, y = 0, w = 0, h = 0;    // destination, pixels
    double rotation = 0;
    int flip = 0;
    std::uint64_t texture = 0;           // the cached texture's serial, unique for its content
    void* sdlTexture = nullptr;          // what the painter copies (not compared)
    bool readable = false;               // its pixels can be read in place (not compared)
    bool blend = true;                   // false: copied or filled without blending
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    float radius = 0;
};

bool sameDrawing(const DrawItem& a, const DrawItem& b);

// The rectangles to paint again so that the window that showed `before` shows
// `after`: the old and new pixels of every piece that appeared, went, changed
// or moved in front of or behind another, limited to `screen`. Rectangles
// are merged where the one around them paints hardly more (they may overlap);
// beyond maxRects they become the one rectangle around them all, and when
// they cover most of the screen, the whole screen.
// changed, when given, gets one entry per piece of `after`: whether it is one
// of those.
std::vector<PixelRect> damageBetween(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                                     const PixelRect& screen, std::vector<char>* changed = nullptr,
                                     std::size_t maxRects = 12);

// The pixels a piece surely paints over with its own, whatever was beneath
// (an opaque fill or copy, inside its clip); empty for any other piece.
PixelRect opaqueCover(const DrawItem& item);

// A digest of what a piece draws (every field sameDrawing compares).
std::uint64_t drawingDigest(const DrawItem& item, std::uint64_t seed);

}  // namespace vs
