/*
 * Works out which pixels must be painted again between two frames. damageBetween pairs the pieces
 * of both lists by owner and piece number, compares each pair with sameDrawing, collects the old
 * and new bounds of what differs, and lets merge and two limits shorten the list. opaqueCover and
 * drawingDigest each judge a single piece. Nothing here draws or keeps state between calls. A new
 * field that changes pixels has to go into sameDrawing and drawingDigest alike.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace vs {

PixelRect PixelRect::intersect(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    // Rectangles that only share an edge do not intersect.
    if (x1 <= x0 || y1 <= y0) return PixelRect{};
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

PixelRect PixelRect::unite(const PixelRect& o) const {
    // An empty rectangle is left out rather than stretching the box to its corner, so a union can
    // start from a default PixelRect.
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    const int x1 = std::max(x + w, o.x + o.w), y1 = std::max(y + h, o.y + o.h);
    return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

PixelRect coveringRect(double x0, double y0, double x1, double y1) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    // From 10.2 to 19.5 this gives 9 to 21, a width of 12; even an area of no width comes out 2
    // pixels wide or more.
    const int ix0 = static_cast<int>(std::floor(x0)) - 1, iy0 = static_cast<int>(std::floor(y0)) - 1;
    const int ix1 = static_cast<int>(std::ceil(x1)) + 1, iy1 = static_cast<int>(std::ceil(y1)) + 1;
    return PixelRect{ix0, iy0, ix1 - ix0, iy1 - iy0};
}

bool sameDrawing(const DrawItem& a, const DrawItem& b) {
    return a.kind == b.kind && a.bounds == b.bounds && a.clipped == b.clipped && (!a.clipped || a.clip == b.clip) &&
           a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h && a.rotation == b.rotation && a.flip == b.flip &&
           a.texture == b.texture && a.blend == b.blend && a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a &&
           a.radius == b.radius;
}

PixelRect opaqueCover(const DrawItem& item) {
    if (item.blend || item.a != 255 || item.rotation != 0 || item.flip != 0) return PixelRect{};
    if (item.kind != DrawKind::fill && item.kind != DrawKind::texture) return PixelRect{};
    // Where SDL's software renderer puts a fill or copy: whole pixels from the
    // destination's truncated corner.
    const int x = static_cast<int>(item.x), y = static_cast<int>(item.y);
    // A fill from 10.6 with width 0.4 counts as one pixel at 10.
    const int w = std::max(static_cast<int>(item.w), 1), h = std::max(static_cast<int>(item.h), 1);
    PixelRect r{x, y, w, h};
    // A copy counts only when its destination lies on whole pixels; a fractional one gives no
    // cover, which costs some extra painting but never hides a piece that shows.
    if (item.kind == DrawKind::texture && (item.x != x || item.y != y || item.w != w || item.h != h)) return PixelRect{};
    if (item.clipped) r = r.intersect(item.clip);
    return r.intersect(item.bounds);
}

// The result can be the seed for the next piece, which makes one digest of a whole sequence, order
// included.
std::uint64_t drawingDigest(const DrawItem& d, std::uint64_t h) {
    auto mix = [&h](std::uint64_t v) {
        h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
        h *= 0xBF58476D1CE4E5B9ull;
    };
    // Bit patterns are mixed, so 0.0 and -0.0 differ here although sameDrawing finds them equal.
    auto bits = [](float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, sizeof u);
        return u;
    };
    // The cast to 32 bits comes first, or a negative y would spread its sign over the half that
    // holds x.
    auto rect = [&](const PixelRect& r) {
        mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.x)) << 32) | static_cast<std::uint32_t>(r.y));
        mix((static_cast<std::uint64_t>(static_cast<std::uint32_t>(r.w)) << 32) | static_cast<std::uint32_t>(r.h));
    };
    mix(static_cast<std::uint64_t>(d.kind));
    rect(d.bounds);
    mix(d.clipped);
    // An unused clip is left out, as in sameDrawing, so leftover values in it do not change the
    // digest.
    if (d.clipped) rect(d.clip);
    mix((static_cast<std::uint64_t>(bits(d.x)) << 32) | bits(d.y));
    mix((static_cast<std::uint64_t>(bits(d.w)) << 32) | bits(d.h));
    std::uint64_t rot;
    std::memcpy(&rot, &d.rotation, sizeof rot);
    mix(rot);
    mix(static_cast<std::uint64_t>(d.flip));
    mix(d.texture);
    mix(d.blend);
    mix((std::uint64_t{d.r} << 24) | (std::uint64_t{d.g} << 16) | (std::uint64_t{d.b} << 8) | d.a);
    mix(bits(d.radius));
    return h;
}

namespace {

struct PieceKey {
    const void* owner;
    int piece;
    bool operator==(const PieceKey&) const = default;
};

struct PieceHash {
    std::size_t operator()(const PieceKey& k) const {
        return std::hash<const void*>()(k.owner) ^ (static_cast<std::size_t>(k.piece) * 0x9E3779B97F4A7C15ull);
    }
};

// Merges rectangles when one rectangle around both paints little more than
// the two would. Others stay apart, overlapping or not: painting where two
// overlap twice costs less than painting everything between them.
void merge(std::vector<PixelRect>& rects) {
    bool merged = true;
    // The search starts over after each merge, because the grown rectangle may now suit one
    // already passed. Every merge removes a rectangle, so the loop ends.
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect u = rects[i].unite(rects[j]);
                const PixelRect both = rects[i].intersect(rects[j]);
                const long long apart = rects[i].area() + rects[j].area() - both.area();
                // Merges when the box is at most 2% larger than the pixels the two cover. Two
                // 100x100 squares with a gap of 2 give 20200 against 20000 and merge; with a gap
                // of 5 the box is 20500, over the limit of 20400, and they stay apart.
                if (u.area() * 50 > apart * 51) continue;
                rects[i] = u;
                rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
                break;
            }
        }
    }
}

}  // namespace

std::vector<PixelRect> damageBetween(const std::vector<DrawItem>& before, const std::vector<DrawItem>& after,
                                     const PixelRect& screen, std::vector<char>* changed, std::size_t maxRects) {
    if (changed) changed->assign(after.size(), 0);
    std::vector<PixelRect> rects;
    auto add = [&](const PixelRect& r) {
        const PixelRect in = r.intersect(screen);
        if (!in.empty()) rects.push_back(in);
    };
    std::unordered_map<PieceKey, std::size_t, PieceHash> index;
    index.reserve(before.size());
    // emplace keeps the first of equal keys; a later one stays unpaired and has its bounds added
    // at the end.
    for (std::size_t i = 0; i < before.size(); ++i) index.emplace(PieceKey{before[i].owner, before[i].piece}, i);
    std::vector<char> paired(before.size(), 0);
    // A piece drawn before one it was drawn after last time has changed places
    // with it: where they overlap, the other one now shows.
    std::size_t latestPaired = 0;
    // latestPaired is the highest old index paired so far. If A, B, C becomes B, C, A, then B and
    // C set it to 1 and 2, and A with index 0 is the only one marked as reordered.
    bool anyPaired = false;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const DrawItem& item = after[i];
        auto it = index.find(PieceKey{item.owner, item.piece});
        // Without a partner, or with one taken by an earlier equal key, the piece counts as new.
        if (it == index.end() || paired[it->second]) {
            add(item.bounds);
            if (changed) (*changed)[i] = 1;
            continue;
        }
        const std::size_t old = it->second;
        paired[old] = 1;
        const bool reordered = anyPaired && old < latestPaired;
        if (!anyPaired || old > latestPaired) latestPaired = old;
        anyPaired = true;
        if (reordered || !sameDrawing(before[old], item)) {
            // Both places are needed: the old one to uncover what was beneath, the new one to show
            // the piece.
            add(before[old].bounds);
            add(item.bounds);
            if (changed) (*changed)[i] = 1;
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!paired[i]) add(before[i].bounds);

    merge(rects);
    long long area = 0;
    for (const PixelRect& r : rects) area += r.area();
    // Above 70% of the screen, one full repaint replaces the list. The sum counts overlaps twice,
    // since they would be painted twice.
    if (area * 10 > screen.area() * 7) return {screen};
    if (rects.size() > maxRects) {
        PixelRect all;
        for (const PixelRect& r : rects) all = all.unite(r);
        return {all};
    }
    return rects;
}

}  // namespace vs
