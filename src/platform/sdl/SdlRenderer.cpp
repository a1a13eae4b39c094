/*
 * Draws a stage through an SDL renderer and repaints only what changed where the target keeps its
 * pixels. draw() walks the clip tree into a flat list of items in painting order, has the texture
 * cache rasterise the art they ask for, places that art, and compares the list with the last one
 * shown to get damage rectangles. paint() fills each rectangle from kept areas or piece by piece,
 * and present() then brings the result to the screen, so it has to follow draw(). render() joins
 * the two and skips frames in which nothing moved. The item list, the damage and the clip
 * rectangle last set are members that these steps share and each frame renews.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/DisplayLog.h"
#include "platform/sdl/AreaCache.h"
#include "platform/sdl/TextureCache.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/CanvasPresent.h"
#endif

namespace vs {

namespace {

// Pieces of a clip, numbered so that each keeps its number from frame to frame.
constexpr int kRectPiece = 0;
// Rects count up from 0 and art from here, so the ranges stay apart as long as a frame has fewer
// than 1 << 20 rects: rect 3 is piece 3, art 3 is piece 1048579.
constexpr int kArtPiece = 1 << 20;
constexpr int kTextPiece = 2 << 20;
constexpr int kShadowPiece = kTextPiece + 1;

// Rounds to the nearest step, then clamps: 0.5 gives 127.5 and so 128, while 1.2 gives 306 and so
// 255.
Uint8 toByte(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

// A negative scale hands the corners over in reverse; swapping them keeps width and height from
// going negative. From x0 = 50 and x1 = 20 comes x = 20, w = 30.
SDL_FRect pixelRect(double x0, double y0, double x1, double y1) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    return SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                     static_cast<float>(y1 - y0)};
}

// Edges that only touch count as outside: a rectangle ending exactly at x = 0 covers no pixel of
// the window.
bool outside(const SDL_FRect& r, int w, int h) { return r.x >= w || r.y >= h || r.x + r.w <= 0 || r.y + r.h <= 0; }

PixelRect covering(const SDL_FRect& f) { return coveringRect(f.x, f.y, f.x + f.w, f.y + f.h); }

// Whether a streaming texture's lock hands out the texture's own pixels (as
// SDL's software renderer does), so that they can be read where they are.
bool texturesReadInPlace(SDL_Renderer* r) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 2, 2);
    if (!t) return false;
    // Four different pixels with different alpha values, so that cleared, reordered or converted
    // memory does not pass for the texture's own.
    const Uint32 pattern[4] = {0x80112233, 0xff445566, 0x00778899, 0x12aabbcc};
    bool same = SDL_UpdateTexture(t, nullptr, pattern, 8) == 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (same && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        // Rows are pitch bytes apart, which may be more than the 8 bytes two pixels take.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                same = same && reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch)[x] ==
                                   pattern[y * 2 + x];
        SDL_UnlockTexture(t);
    } else {
        // A failed update or lock counts as "not in place", and only a lock that succeeded is
        // undone.
        same = false;
    }
    SDL_DestroyTexture(t);
    return same;
}

// The pixel format the renderer draws into: its surface's, its window's, or 32-bit RGB.
Uint32 windowFormat(SDL_Renderer* r, const SDL_Surface* target) {
    SDL_Window* w = SDL_RenderGetWindow(r);
    const Uint32 f = target ? target->format->format
                     : w    ? SDL_GetWindowPixelFormat(w)
                            : Uint32{SDL_PIXELFORMAT_UNKNOWN};
    // An unknown format has 0 bytes per pixel, so a renderer with neither surface nor window ends
    // up here with RGB888, as does a 16-bit window.
    return SDL_BYTESPERPIXEL(f) == 4 ? f : Uint32{SDL_PIXELFORMAT_RGB888};
}

}  // namespace

// Settles which painting paths this renderer may take. keepsPixels_ opens partial repaints and
// kept areas; directBlend_ further needs an RGB888 target and textures that can be read in place.
// The texture cache is made last because it has to be told whether direct blending is on.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Stage& stage, SDL_Surface* target)
    : renderer_(renderer),
      target_(target),
      stage_(stage),
      areas_(std::make_unique<AreaCache>(renderer, windowFormat(renderer, target))) {
    // A failure is only logged and construction goes on; addText() draws a placeholder for any
    // text the cache cannot supply.
    if (!TTF_WasInit() && TTF_Init() != 0) displayLog(std::string("TTF_Init failed: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // SDL's software renderer draws straight into the window's own pixels,
    // which stay as they are until drawn over; a GPU's back buffer does not.
    keepsPixels_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                   (target_ || SDL_RenderGetWindow(renderer_) != nullptr);
    // Stays null for a GPU renderer and for a caller's own surface; present() and drawnSurface()
    // tell the cases apart by it.
    if (keepsPixels_ && !target_) window_ = SDL_RenderGetWindow(renderer_);
    // Most of a frame is drawings blended over what is under them; with the
    // software renderer they are blended here, several pixels at a time, to the
    // same bits as SDL's own blit (when that holds here: see PixelBlend.h).
    if (keepsPixels_ && windowFormat(renderer_, target_) == SDL_PIXELFORMAT_RGB888 && texturesReadInPlace(renderer_))
        directBlend_ = sdlBlendRounding();
    cache_ = std::make_unique<TextureCache>(renderer_, directBlend_ != BlendRounding::none);
}

SdlRenderer::~SdlRenderer() {
    // Both caches were made on renderer_, which is not destroyed here: whoever made it must keep
    // it alive until this destructor is done.
    areas_.reset();
    cache_.reset();
}

int SdlRenderer::svgRasterisations() const { return cache_->svgRasterisations(); }
int SdlRenderer::textRasterisations() const { return cache_->textRasterisations(); }
std::size_t SdlRenderer::cachedTextures() const { return cache_->size(); }
std::size_t SdlRenderer::cachedBytes() const { return cache_->bytes() + areas_->bytes(); }
std::size_t SdlRenderer::keptAreaBytes() const { return areas_->bytes(); }

void SdlRenderer::clearCaches() {
    cache_->clear();
    areas_->clear();
    // The shown list names textures that the caches have just dropped, so it cannot serve as the
    // basis of the next comparison. full_ then gets the next render() past its early return and
    // repaints everything.
    shown_.clear();
    full_ = true;
}

bool SdlRenderer::render(bool force) {
    const std::uint64_t gen = displayGeneration();
    // A glide moves clips without a new display generation, so the clock decides: a second call at
    // the same clock reading has nothing new to show.
    const bool moved = animating_ && stage_.clockMs() != lastClock_;
    if (!force && !full_ && gen == lastGeneration_ && !moved) return false;
    if (force) full_ = true;
    // Even a frame that had a reason to be drawn may turn out to have no damage; then nothing is
    // presented either.
    if (!draw()) return false;
    present();
    return true;
}

// Paints one frame without showing it and returns whether any area was painted. Art is asked for
// while collecting, rasterised together, and placed last, since its final position depends on the
// finished texture's size and offset.
bool SdlRenderer::draw() {
    lastGeneration_ = displayGeneration();
    // One clock reading serves the whole frame, so every clip is placed at the same moment.
    now_ = lastClock_ = stage_.clockMs();
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    const PixelRect screen{0, 0, outW_, outH_};

    cache_->beginFrame();
    items_.clear();
    artRefs_.clear();
    animating_ = false;
    collect(stage_.root(), Xf{}, std::nullopt);
    cache_->rasteriseAsked();
    // Each ArtRef holds an index into items_, so no item may be erased before this loop is
    // through.
    for (const ArtRef& ref : artRefs_) placeArt(ref);
    // Pieces that touch no pixel (clipped away, off the window) are left out.
    std::erase_if(items_, [](const DrawItem& i) { return i.bounds.empty(); });

    const bool whole = full_ || !keepsPixels_ || !damageTracking;
    if (whole) {
        damage_.assign(1, screen);
        // With every item marked as changed, paint() finds no run of still pieces and so flattens
        // no backdrop for this frame.
        changed_.assign(items_.size(), 1);
    } else {
        // changed_ runs parallel to items_, so the list must not be altered between here and the
        // end of painting.
        damage_ = damageBetween(shown_, items_, screen, &changed_);
    }
    presentWhole_ = whole;
    full_ = false;
    paintedPixels_ = 0;
    if (!damage_.empty()) {
        // The previous frame ended by lifting SDL's clip without touching clipSet_; forgetting it
        // makes the first setClip() reach SDL again.
        clipSet_.reset();
        for (const PixelRect& r : damage_) paint(r);
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    areas_->endFrame(outW_, outH_);
    // A frame whose new drawings had to push others out shows something new
    // (another page, a win's lines): the kept areas it did not copy belong to
    // what it replaced, and held beside the new drawings they took the peak
    // in play at 1920x1080 past 120 MB.
    if (cache_->madeRoom()) areas_->dropUnused();
    // This frame becomes the basis of the next comparison. The old list lands in items_, which the
    // next draw() clears.
    shown_.swap(items_);
    // Eviction waits until painting is over, because the items hold plain texture pointers.
    cache_->evict();
    return !damage_.empty();
}

// Null for a renderer that does not keep its pixels, unless the caller supplied a surface.
SDL_Surface* SdlRenderer::drawnSurface() const {
    if (target_) return target_;
    return window_ ? SDL_GetWindowSurface(window_) : nullptr;
}

void SdlRenderer::present() {
    // A GPU frame, or a whole frame in a window, goes through SDL's own present. A partial frame,
    // or one drawn into the caller's surface, is flushed instead so that its pixels are in the
    // surface before anyone reads them.
    if (!target_ && (presentWhole_ || !window_)) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // Only the painted rectangles go to the screen.
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    if (presentWhole_) {
        rects.push_back(SDL_Rect{0, 0, outW_, outH_});
    } else {
        rects.reserve(damage_.size());
        for (const PixelRect& r : damage_) rects.push_back(SDL_Rect{r.x, r.y, r.w, r.h});
    }
    if (rects.empty()) return;
#ifdef __EMSCRIPTEN__
    // When the canvas takes the rectangles the work is done; otherwise the window update below
    // still gets its turn.
    if (presentToCanvas(drawnSurface(), rects.data(), static_cast<int>(rects.size()))) return;
#endif
    // With a caller's surface there is no window here: the flush above was all that was needed.
    if (window_) SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
}

// ---- Listing a frame.

DrawItem& SdlRenderer::push(const Clip& c, int piece, DrawKind kind, const std::optional<PixelRect>& clip) {
    // The caller fills in the geometry and then calls seal(); art is sealed only in placeArt().
    // The reference is meant for immediate use, as later pushes may move the items.
    DrawItem& item = items_.emplace_back();
    item.owner = &c;
    item.piece = piece;
    item.kind = kind;
    if (clip) {
        item.clipped = true;
        item.clip = *clip;
    }
    return item;
}

void SdlRenderer::seal(DrawItem& item, const PixelRect& reach) {
    // Bounds are the visible part of what the item can reach: a reach from x = -10 with width 30
    // becomes x = 0, width 20. Empty bounds get the item removed in draw().
    PixelRect b = reach.intersect(PixelRect{0, 0, outW_, outH_});
    if (item.clipped) b = b.intersect(item.clip);
    item.bounds = b;
}

// Lists a clip and its subtree depth first: its rects, then its art, then its children, so later
// items paint over earlier ones. Positions are scaled by the parent and alpha multiplies
// downwards: with the parent at 100 and scale 2, a child at x = 30 lands at 160.
void SdlRenderer::collect(const Clip& c, const Xf& parent, const std::optional<PixelRect>& outer) {
    if (!c.visible()) return;
    double x = 0, y = 0;
    c.drawnPosition(now_, x, y);
    Xf xf{parent.tx + x * parent.sx, parent.ty + y * parent.sy, parent.sx * c.scaleX(), parent.sy * c.scaleY(),
          parent.alpha * c.alpha(), parent.blurPx};
    // Noted before the alpha test below, so a clip gliding at zero alpha still keeps frames
    // coming. The blur is scaled to pixels, and the larger of the inherited and the own one wins:
    // blurY 6 at scale 0.5 gives 3.
    if (c.gliding(now_)) {
        animating_ = true;
        if (motionBlur && c.motion()->blurY > 0)
            xf.blurPx = std::max(xf.blurPx, static_cast<int>(std::lround(c.motion()->blurY * std::fabs(xf.sy))));
    }
    // Children multiply these values, so a zero here hides the whole subtree.
    if (xf.alpha <= 0 || xf.sx == 0 || xf.sy == 0) return;
    if (c.isText()) {
        addText(c, xf, outer);
        return;
    }
    // A clipping clip narrows the clip rectangle for its subtree.
    std::optional<PixelRect> clip = outer;
    if (const auto& k = c.clipRect()) {
        SDL_FRect f = pixelRect(xf.tx + k->x * xf.sx, xf.ty + k->y * xf.sy, xf.tx + (k->x + k->w) * xf.sx,
                                xf.ty + (k->y + k->h) * xf.sy);
        // Edges to the nearest pixel, as drawings land: an edge floored out to a
        // row no drawing of the clip covers would show what the clip hides.
        const int x0 = static_cast<int>(std::lround(f.x)), y0 = static_cast<int>(std::lround(f.y));
        // The size is the difference of the rounded edges, not the rounded size: x = 10.4 with w =
        // 5.2 spans 10 to 16, six pixels, where rounding the width alone would give five.
        PixelRect want{x0, y0, static_cast<int>(std::lround(f.x + f.w)) - x0,
                       static_cast<int>(std::lround(f.y + f.h)) - y0};
        // Nested clip rectangles intersect; when nothing is left, the clip's own pieces and all
        // its children are skipped.
        if (outer) {
            want = want.intersect(*outer);
            if (want.empty()) return;
        }
        clip = want;
    }
    const FrameDesc& fs = *c.frameDesc();
    for (std::size_t i = 0; i < fs.rects.size(); ++i)
        addRect(c, kRectPiece + static_cast<int>(i), fs.rects[i], xf, clip);
    for (std::size_t i = 0; i < fs.art.size(); ++i) addArt(c, kArtPiece + static_cast<int>(i), fs.art[i], xf, clip);
    for (const auto& k : c.children()) collect(*k, xf, clip);
}

void SdlRenderer::addRect(const Clip& c, int piece, const RectPiece& r, const Xf& xf,
                          const std::optional<PixelRect>& clip) {
    const double a = r.color.a / 255.0 * xf.alpha;
    if (a <= 0 || r.w <= 0 || r.h <= 0) return;
    SDL_FRect px = pixelRect(xf.tx + r.x * xf.sx, xf.ty + r.y * xf.sy, xf.tx + (r.x + r.w) * xf.sx,
                             xf.ty + (r.y + r.h) * xf.sy);
    if (outside(px, outW_, outH_)) return;
    // The radius follows the smaller scale and is capped at half of each side: 20 on a 60 by 24
    // rectangle at scale 1 becomes 12. Below half a pixel the corners are drawn square.
    const double radius =
        std::min({r.radius * std::min(std::fabs(xf.sx), std::fabs(xf.sy)), px.w / 2.0, px.h / 2.0});
    DrawItem& item = push(c, piece, radius < 0.5 ? DrawKind::fill : DrawKind::roundedFill, clip);
    item.x = px.x, item.y = px.y, item.w = px.w, item.h = px.h;
    item.r = r.color.r, item.g = r.color.g, item.b = r.color.b, item.a = toByte(a);
    if (radius >= 0.5) item.radius = static_cast<float>(radius);
    // The software renderer blends every pixel of a blended fill, even an
    // opaque one: a full-screen backing costs milliseconds a frame that way.
    item.blend = item.kind == DrawKind::roundedFill || item.a != 255;
    seal(item, covering(px));
}

void SdlRenderer::addArt(const Clip& c, int piece, const ArtPiece& a, const Xf& xf,
                         const std::optional<PixelRect>& clip) {
    const double alpha = a.alpha * xf.alpha;
    if (alpha <= 0 || a.w <= 0 || a.h <= 0 || a.scale == 0) return;
    // The piece's own scale works about its centre: x = 10, w = 20 at scale 0.5 covers 15 to 25.
    const double cx = xf.tx + (a.x + a.w / 2) * xf.sx, cy = xf.ty + (a.y + a.h / 2) * xf.sy;
    const double dw = std::fabs(a.w * a.scale * xf.sx), dh = std::fabs(a.h * a.scale * xf.sy);
    SDL_FRect dst = pixelRect(cx - dw / 2, cy - dh / 2, cx + dw / 2, cy + dh / 2);
    // A turned drawing can reach beyond its upright rectangle, so it is not ruled out here; its
    // bounds decide later.
    if (a.rotation == 0 && outside(dst, outW_, outH_)) return;
    const int pw = static_cast<int>(std::lround(dw)), ph = static_cast<int>(std::lround(dh));
    if (pw < 1 || ph < 1) return;
    DrawItem& item = push(c, piece, DrawKind::texture, clip);
    item.rotation = a.rotation;
    // The destination has a positive size whatever the signs, so mirroring is carried by the flip
    // flags. Two negative factors cancel out.
    if (xf.sx * a.scale < 0) item.flip |= SDL_FLIP_HORIZONTAL;
    if (xf.sy * a.scale < 0) item.flip |= SDL_FLIP_VERTICAL;
    item.a = toByte(alpha);
    item.x = dst.x, item.y = dst.y, item.w = dst.w, item.h = dst.h;
    ArtRef ref;
    ref.item = items_.size() - 1;
    ref.blurPx = a.rotation == 0 ? xf.blurPx : 0;
    // Copied as rasterised: only the pixels that show need a texture.
    const bool asIs = a.rotation == 0 && item.flip == 0 && ref.blurPx <= 1;
    // The texture may not exist yet; rasteriseAsked() runs before placeArt() reads it. A trimmed
    // picture is placed by an offset from its upper left, which would fall on the wrong side once
    // flipped, so flipped, turned and blurred art uses the full one.
    ref.base = asIs ? cache_->trimmedArt(a.svg, pw, ph) : cache_->art(a.svg, pw, ph);
    ref.svg = a.svg;
    ref.cx = cx, ref.cy = cy, ref.dw = dw, ref.dh = dh;
    ref.pw = pw, ref.ph = ph;
    artRefs_.push_back(std::move(ref));
}

// The art's texture is known now: where it lands, and in which variant.
void SdlRenderer::placeArt(const ArtRef& ref) {
    DrawItem& item = items_[ref.item];
    const SDL_FRect dst{item.x, item.y, item.w, item.h};
    const CachedTexture* t = ref.base;
    if (!t->tex) {
        // A missing drawing shows a magenta and black checker where it should be.
        item.kind = DrawKind::checker;
        item.rotation = 0;
        item.flip = 0;
        seal(item, covering(dst));
        return;
    }
    item.texture = t->serial;
    item.sdlTexture = t->tex;
    item.readable = t->readable;
    // An opaque drawing at full alpha is copied without blending; blendDirectly() passes such
    // items on to SDL.
    item.blend = !(t->opaque && item.a == 255);
    if (item.rotation == 0) {
        // Unrotated drawings land on whole pixels at their rasterised size: a
        // copy one pixel off that size would take the much slower scaling path.
        item.x = std::round(dst.x) + static_cast<float>(t->ox);
        item.y = std::round(dst.y) + static_cast<float>(t->oy);
        item.w = static_cast<float>(t->w);
        item.h = static_cast<float>(t->h);
        if (ref.blurPx > 1) {
            // Without a smeared picture the sharp one set up above stays in place.
            if (const CachedTexture* smeared = cache_->blurredArt(ref.svg, ref.pw, ref.ph, ref.blurPx)) {
                item.texture = smeared->serial;
                item.sdlTexture = smeared->tex;
                item.readable = smeared->readable;
                item.blend = true;
                // The smear spreads both ways, so the picture moves up by half of the extra rows,
                // rounded down: a blur of 5 shifts it by 2, a blur of 4 by 1.
                item.y -= static_cast<float>((ref.blurPx - 1) / 2);
                item.h = static_cast<float>(smeared->h);
            }
        }
        seal(item, covering(SDL_FRect{item.x, item.y, item.w, item.h}));
        return;
    }
    if (keepsPixels_) {
        // The software renderer turns a texture anew on every copy; the turned
        // picture is made once on a canvas large enough for any angle, and
        // copied from there to the same pixels.
        const double diagonal = std::hypot(dst.w, dst.h);
        // The padding lets even the short side hold the diagonal. For 30 by 40 the diagonal is 50,
        // so pad = 10 + 2 = 12 and side = 40 + 24 = 64.
        const int pad = static_cast<int>(std::ceil((diagonal - std::min(dst.w, dst.h)) / 2)) + 2;
        const int side = static_cast<int>(std::ceil(std::max(dst.w, dst.h))) + 2 * pad;
        const int left = static_cast<int>(dst.x) - pad, top = static_cast<int>(dst.y) - pad;
        if (CachedTexture* turned = cache_->turnedArt(*t, ref.svg, item.rotation, item.flip, dst.w, dst.h, pad, side)) {
            item.texture = turned->serial;
            item.sdlTexture = turned->tex;
            // Keeps the turned picture away from blendDirectly(). Rotation and flip are already in
            // its pixels, so they are cleared below, or the copy would apply them again.
            item.readable = false;
            item.blend = true;
            item.rotation = 0;
            item.flip = 0;
            item.x = static_cast<float>(left);
            item.y = static_cast<float>(top);
            item.w = item.h = static_cast<float>(side);
            seal(item, PixelRect{left, top, side, side});
            return;
        }
    }
    // Turned about its centre: it may reach as far as its diagonal.
    const double half = std::hypot(dst.w, dst.h) / 2;
    // Reached when SDL does the turning itself. At 30 by 40 the drawing may reach 25 pixels from
    // its centre in each direction.
    seal(item, coveringRect(ref.cx - half, ref.cy - half, ref.cx + half, ref.cy + half));
}

void SdlRenderer::addText(const Clip& c, const Xf& xf, const std::optional<PixelRect>& clip) {
    const std::string& text = c.text();
    if (text.empty()) return;
    const TextDesc& desc = c.textDesc();
    const TextStyle& st = desc.style;
    const double alpha = st.color.a / 255.0 * xf.alpha;
    // The font size follows the vertical scale alone; the horizontal one only affects the box, and
    // with it wrapping and alignment.
    int px = static_cast<int>(std::lround(st.size * std::fabs(xf.sy)));
    if (px < 1 || alpha <= 0) return;
    const SDL_FRect box = pixelRect(xf.tx, xf.ty, xf.tx + desc.w * xf.sx, xf.ty + desc.h * xf.sy);
    // Font number: 0 plain, 1 bold, 2 mono, 3 mono bold.
    const int which = (st.mono ? 2 : 0) + (st.bold ? 1 : 0);
    const int align = st.align == TextAlign::Left ? 0 : st.align == TextAlign::Center ? 1 : 2;
    int wrap = std::max(0, static_cast<int>(std::lround(box.w)));
    if (st.fit) {
        // The fitting needs the box width, so wrap is cleared only afterwards.
        px = cache_->fittingSize(text, px, which, wrap);
        wrap = 0;  // one line
    }
    const std::uint32_t rgb = (std::uint32_t{st.color.r} << 16) | (std::uint32_t{st.color.g} << 8) | st.color.b;
    CachedTexture* shadow = nullptr;
    // Colour is part of the request but alpha is not: it goes into the item, so a fading text
    // keeps asking for the same picture.
    const CachedTexture* t = cache_->text(text, px, which, wrap, align, rgb, st.shadow ? &shadow : nullptr);
    if (!t) {
        // Without a font the text still shows where it stands, as a placeholder.
        const double w = std::min<double>(box.w, px * 0.6 * static_cast<double>(text.size()));
        const double x = align == 0 ? box.x : align == 1 ? box.x + (box.w - w) / 2 : box.x + box.w - w;
        DrawItem& item = push(c, kTextPiece, DrawKind::checker, clip);
        item.x = static_cast<float>(x), item.y = static_cast<float>(box.y + (box.h - px) / 2.0);
        item.w = static_cast<float>(w), item.h = static_cast<float>(px);
        item.a = toByte(alpha);
        seal(item, covering(SDL_FRect{item.x, item.y, item.w, item.h}));
        return;
    }
    double x = box.x;
    if (align == 1) x = box.x + (box.w - t->w) / 2.0;
    if (align == 2) x = box.x + box.w - t->w;
    const double y = box.y + (box.h - t->h) / 2.0;
    // Whole-pixel positions at the texture's own size are what blendDirectly() requires, and they
    // keep the copy from being scaled.
    const SDL_FRect dst{static_cast<float>(std::round(x)), static_cast<float>(std::round(y)),
                        static_cast<float>(t->w), static_cast<float>(t->h)};
    if (outside(dst, outW_, outH_)) return;
    const Uint8 a = toByte(alpha);
    if (shadow) {
        // The shadow's offset grows with the font but is at least one pixel: size 14 gives 1, size
        // 40 gives 3.
        const float off = static_cast<float>(std::max(1L, std::lround(px / 14.0)));
        // Pushed before the text and so painted under it; list order decides this, not the piece
        // number.
        DrawItem& sh = push(c, kShadowPiece, DrawKind::texture, clip);
        sh.x = dst.x + off, sh.y = dst.y + off, sh.w = dst.w, sh.h = dst.h;
        sh.texture = shadow->serial;
        sh.sdlTexture = shadow->tex;
        sh.readable = shadow->readable;
        sh.a = a;
        seal(sh, covering(SDL_FRect{sh.x, sh.y, sh.w, sh.h}));
    }
    DrawItem& item = push(c, kTextPiece, DrawKind::texture, clip);
    item.x = dst.x, item.y = dst.y, item.w = dst.w, item.h = dst.h;
    item.texture = t->serial;
    item.sdlTexture = t->tex;
    item.readable = t->readable;
    item.a = a;
    seal(item, covering(dst));
}

// ---- Painting.

void SdlRenderer::setClip(const PixelRect& r) {
    // Spares SDL a repeated call. This holds only while every clip change goes through here, so
    // code that changes the clip or the render target otherwise has to reset clipSet_.
    if (clipSet_ && *clipSet_ == r) return;
    clipSet_ = r;
    const SDL_Rect sr{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &sr);
}

void SdlRenderer::fillBackground(const PixelRect& area) {
    setClip(area);
    // The background replaces what was there, its alpha included. Blending is switched back on
    // because the other painting code counts on it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    const SDL_Rect all{area.x, area.y, area.w, area.h};
    SDL_RenderFillRect(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::paintRange(const PixelRect& area, std::size_t from, std::size_t to) {
    // The range counts positions in touching_, which in turn holds indices into items_.
    for (std::size_t j = from; j < to; ++j) {
        const DrawItem& item = items_[touching_[j]];
        setClip(item.clipped ? item.clip.intersect(area) : area);
        paintItem(item);
    }
}

// Repaints one rectangle by the cheapest way open: copy a finished composition, else copy a
// flattened backdrop and paint the rest over it, else paint every piece from the lowest visible
// one up.
void SdlRenderer::paint(const PixelRect& area) {
    paintedPixels_ += area.area();
    touching_.clear();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (!item.bounds.overlaps(area)) continue;
        if (item.clipped && !item.clip.overlaps(area)) continue;
        touching_.push_back(i);
    }
    // What lies under an opaque piece that covers the whole area never shows.
    std::size_t from = 0;
    bool covered = false;
    // Searches from the top down, so the first cover found hides the most. With five pieces
    // touching and an opaque cover at position 3, only positions 3 and 4 are painted.
    for (std::size_t j = touching_.size(); j-- > 0;) {
        if (opaqueCover(items_[touching_[j]]).intersect(area) == area) {
            from = j;
            covered = true;
            break;
        }
    }
    if (!keepsPixels_) {
        if (!covered) fillBackground(area);
        paintRange(area, from, touching_.size());
        return;
    }
    // Named by the area, what is under the pieces, and the pieces.
    DrawItem under;
    under.bounds = area;
    // The background enters the digest as a piece of its own; this flag separates areas where it
    // shows from areas a cover hides.
    under.blend = !covered;
    under.r = background.r, under.g = background.g, under.b = background.b, under.a = background.a;
    const std::uint64_t seed = drawingDigest(under, 0);
    AreaCache::Named whole{area, seed};
    // Each digest is fed into the next, so the final one stands for the whole stack of pieces.
    for (std::size_t j = from; j < touching_.size(); ++j) whole.digest = drawingDigest(items_[touching_[j]], whole.digest);
    setClip(area);
    // A hit replaces all painting of this area. On a miss, the answer to the request below says
    // whether to keep the result once it is painted.
    if (areas_->copyComposition(whole)) return;
    const bool keep = areas_->askComposition(whole);

    // The pieces from there up to the first that changed look the same in
    // every frame that paints this area again: flattened once, they are copied.
    std::size_t still = from;
    while (still < touching_.size() && !changed_[touching_[still]]) ++still;
    bool flat = false;
    // Flattening needs at least two layers, the background counting as one: a single still piece
    // is enough when the background shows, but not when that piece covers the area.
    if (still - from + (covered ? 0 : 1) >= 2) {
        AreaCache::Named base{area, seed};
        for (std::size_t j = from; j < still; ++j) base.digest = drawingDigest(items_[touching_[j]], base.digest);
        flat = areas_->backdropHolds(base);
        // The request comes first in the condition so that it is made even for a backdrop already
        // held; only one not yet held is painted.
        if (areas_->askBackdrop(base) && !flat && areas_->beginBackdrop(base, outW_, outH_)) {
            clipSet_.reset();
            // blendDirectly() writes into the window's surface whatever SDL's current target is,
            // so it has to stay off while the backdrop is painted. The clip is forgotten on both
            // sides because the target changes.
            intoWindow_ = false;
            if (!covered) fillBackground(area);
            paintRange(area, from, still);
            areas_->endBackdrop();
            intoWindow_ = true;
            clipSet_.reset();
            flat = true;
        }
    }
    if (flat) {
        setClip(area);
        areas_->copyBackdrop(area);
        paintRange(area, still, touching_.size());
    } else {
        if (!covered) fillBackground(area);
        paintRange(area, from, touching_.size());
    }
    if (keep) areas_->keepComposition(whole);
}

void SdlRenderer::paintItem(const DrawItem& item) {
    const SDL_FRect dst{item.x, item.y, item.w, item.h};
    switch (item.kind) {
        case DrawKind::fill:
            SDL_SetRenderDrawColor(renderer_, item.r, item.g, item.b, item.a);
            // Each kind of item expects the renderer to be in blend mode, so an unblended fill
            // restores it right after.
            if (!item.blend) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderFillRectF(renderer_, &dst);
            if (!item.blend) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            return;
        case DrawKind::roundedFill: {
            // A rounded rectangle as a fan of triangles around its centre.
            const SDL_Color col{item.r, item.g, item.b, item.a};
            constexpr int kSegments = 8;  // per corner
            // The centre plus nine points for each of four corners: 37 vertices.
            SDL_Vertex verts[4 * (kSegments + 1) + 1];
            int n = 0;
            const float cx = dst.x + dst.w / 2, cy = dst.y + dst.h / 2, rr = item.radius;
            verts[n++] = SDL_Vertex{{cx, cy}, col, {0, 0}};
            // Arc centres in the order the angles run. With y pointing down, 0 to 90 degrees
            // sweeps from right to bottom, so the lower right corner comes first.
            const float corners[4][2] = {{dst.x + dst.w - rr, dst.y + dst.h - rr},
                                         {dst.x + rr, dst.y + dst.h - rr},
                                         {dst.x + rr, dst.y + rr},
                                         {dst.x + dst.w - rr, dst.y + rr}};
            for (int k = 0; k < 4; ++k) {
                for (int s = 0; s <= kSegments; ++s) {
                    const double ang = (k * 90.0 + s * 90.0 / kSegments) * std::numbers::pi / 180.0;
                    verts[n++] = SDL_Vertex{{corners[k][0] + rr * static_cast<float>(std::cos(ang)),
                                             corners[k][1] + rr * static_cast<float>(std::sin(ang))},
                                            col,
                                            {0, 0}};
                }
            }
            int idx[3 * 4 * (kSegments + 1)];
            const int rim = n - 1;
            int m = 0;
            for (int i = 1; i <= rim; ++i) {
                idx[m++] = 0;
                idx[m++] = i;
                // The last triangle closes the fan by returning to the first rim vertex. Triangles
                // between the end of one arc and the start of the next fill the straight sides.
                idx[m++] = i == rim ? 1 : i + 1;
            }
            SDL_RenderGeometry(renderer_, nullptr, verts, n, idx, m);
            return;
        }
        case DrawKind::checker: {
            constexpr int kCells = 4;
            for (int row = 0; row < kCells; ++row) {
                for (int col = 0; col < kCells; ++col) {
                    const bool magenta = (row + col) % 2 == 0;
                    SDL_SetRenderDrawColor(renderer_, magenta ? 255 : 0, 0, magenta ? 255 : 0, item.a);
                    // Neighbouring cells compute their shared edge from the same fraction, so no
                    // gap opens between them: a width of 10 splits at 2.5, 5 and 7.5.
                    const SDL_FRect cell =
                        pixelRect(dst.x + dst.w * col / kCells, dst.y + dst.h * row / kCells,
                                  dst.x + dst.w * (col + 1) / kCells, dst.y + dst.h * (row + 1) / kCells);
                    SDL_RenderFillRectF(renderer_, &cell);
                }
            }
            return;
        }
        case DrawKind::texture: {
            if (blendDirectly(item)) return;
            auto* tex = static_cast<SDL_Texture*>(item.sdlTexture);
            // Alpha and blend mode are stored in the texture, which several items may share, so
            // they are set anew before each copy.
            SDL_SetTextureAlphaMod(tex, item.a);
            SDL_SetTextureBlendMode(tex, item.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, item.rotation, nullptr,
                              static_cast<SDL_RendererFlip>(item.flip));
            return;
        }
    }
}

// Blends a texture straight into the drawn surface and returns true when the item needs nothing
// more; on false the caller lets SDL copy it. It needs a known clip, since SDL's own clipping does
// not apply to pixels written here, and full alpha, since blendRow() is given none.
bool SdlRenderer::blendDirectly(const DrawItem& item) {
    if (directBlend_ == BlendRounding::none || !intoWindow_ || !item.readable || !item.blend || item.a != 255 ||
        item.rotation != 0 || item.flip != 0 || !clipSet_)
        return false;
    auto* tex = static_cast<SDL_Texture*>(item.sdlTexture);
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const int x = static_cast<int>(item.x), y = static_cast<int>(item.y);
    // Only unscaled copies on whole pixels qualify: x = 12.5 becomes 12 in the cast, no longer
    // matches, and goes to SDL.
    if (item.x != x || item.y != y || item.w != tw || item.h != th) return false;
    SDL_Surface* screen = drawnSurface();
    if (!screen || screen->format->format != SDL_PIXELFORMAT_RGB888) return false;
    const PixelRect to = PixelRect{x, y, tw, th}.intersect(*clipSet_).intersect(PixelRect{0, 0, screen->w, screen->h});
    // Nothing of it is visible here, which counts as painted.
    if (to.empty()) return true;
    // What SDL has queued so far lands first.
    SDL_RenderFlush(renderer_);
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(tex, nullptr, &pixels, &pitch) != 0) return false;
    for (int row = to.y; row < to.y + to.h; ++row) {
        // Starts at the first visible pixel of the row: a texture at x = -5 clipped to 0 is read
        // from column 5. The pitch counts bytes, so it is applied before the cast, and the column
        // after it.
        const auto* src = reinterpret_cast<const std::uint32_t*>(static_cast<const Uint8*>(pixels) +
                                                                 (row - y) * pitch) + (to.x - x);
        auto* dst = reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(screen->pixels) + row * screen->pitch) + to.x;
        blendRow(src, dst, to.w, directBlend_);
    }
    SDL_UnlockTexture(tex);
    return true;
}

// Reads the frame between draw() and present(), because a GPU's back buffer need not survive
// presenting.
bool saveScreenshot(SdlRenderer& renderer, const std::string& path) {
    renderer.draw();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer.sdl(), &w, &h);
    bool ok = false;
    if (SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (SDL_RenderReadPixels(renderer.sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch) == 0)
            ok = IMG_SavePNG(surf, path.c_str()) == 0;
        if (!ok) displayLog("screenshot " + path + " failed: " + SDL_GetError());
        SDL_FreeSurface(surf);
    }
    // draw() has already recorded this frame as shown, so it must still be presented whether or
    // not saving worked; the next render() may find nothing new and skip it.
    renderer.present();
    return ok;
}

}  // namespace vs
