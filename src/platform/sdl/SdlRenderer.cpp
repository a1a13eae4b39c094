#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <vector>

#include "platform/display/DisplayLog.h"
#include "platform/os/AssetDir.h"
#include "platform/os/FontFiles.h"

namespace vs {

namespace {

// Textures not used by the latest frame are dropped once the caches hold this
// many, or this many bytes: one page's drawings take 10 to 16 MB, so a tour of
// every page would otherwise keep them all.
constexpr std::size_t kMaxCached = 1500;
constexpr std::size_t kMaxCachedBytes = 40u << 20;

std::size_t textureBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

Uint8 toByte(double v) { return static_cast<Uint8>(std::clamp(std::lround(v * 255.0), 0L, 255L)); }

SDL_FRect pixelRect(double x0, double y0, double x1, double y1) {
    if (x0 > x1) std::swap(x0, x1);
    if (y0 > y1) std::swap(y0, y1);
    return SDL_FRect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                     static_cast<float>(y1 - y0)};
}

bool outside(const SDL_FRect& r, int w, int h) { return r.x >= w || r.y >= h || r.x + r.w <= 0 || r.y + r.h <= 0; }

// Whether a 32-bit surface with an alpha channel covers every pixel fully.
bool fullyOpaque(SDL_Surface* s) {
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) return false;
    const Uint32 amask = s->format->Amask;
    bool opaque = true;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] & amask) != amask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(s);
    return opaque;
}

// A text's drop shadow strength, baked into the shadow's own alpha.
constexpr double kShadowAlpha = 0.65;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Stage& stage) : renderer_(renderer), stage_(stage) {
    if (!TTF_WasInit() && TTF_Init() != 0) displayLog(std::string("TTF_Init failed: ") + TTF_GetError());
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
    clearCaches();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

void SdlRenderer::clearCaches() {
    for (auto& [key, c] : art_)
        if (c.tex) SDL_DestroyTexture(c.tex);
    for (auto& [key, c] : texts_) {
        if (c.tex) SDL_DestroyTexture(c.tex);
        if (c.shadow) SDL_DestroyTexture(c.shadow);
    }
    art_.clear();
    texts_.clear();
    cachedBytes_ = 0;
}

bool SdlRenderer::render(bool force) {
    std::uint64_t gen = displayGeneration();
    if (!force && !dirty_ && gen == lastGeneration_) return false;
    draw();
    present();
    return true;
}

void SdlRenderer::present() { SDL_RenderPresent(renderer_); }

void SdlRenderer::draw() {
    lastGeneration_ = displayGeneration();
    dirty_ = false;
    ++drawCount_;
    SDL_GetRendererOutputSize(renderer_, &outW_, &outH_);
    clip_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, background.a);
    SDL_RenderClear(renderer_);
    drawClip(stage_.root(), Xf{});
    evict();
}

void SdlRenderer::drawClip(const Clip& c, const Xf& parent) {
    if (!c.visible()) return;
    Xf xf{parent.tx + c.x() * parent.sx, parent.ty + c.y() * parent.sy, parent.sx * c.scaleX(),
          parent.sy * c.scaleY(), parent.alpha * c.alpha()};
    if (xf.alpha <= 0 || xf.sx == 0 || xf.sy == 0) return;
    if (c.isText()) {
        drawText(c, xf);
        return;
    }
    // A clipping clip narrows the renderer's clip rectangle for its subtree.
    std::optional<PixelClip> outer = clip_;
    if (const auto& k = c.clipRect()) {
        SDL_FRect f = pixelRect(xf.tx + k->x * xf.sx, xf.ty + k->y * xf.sy, xf.tx + (k->x + k->w) * xf.sx,
                                xf.ty + (k->y + k->h) * xf.sy);
        SDL_Rect want{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)),
                      static_cast<int>(std::ceil(f.x + f.w)) - static_cast<int>(std::floor(f.x)),
                      static_cast<int>(std::ceil(f.y + f.h)) - static_cast<int>(std::floor(f.y))};
        SDL_Rect inter = want;
        if (outer) {
            SDL_Rect o{outer->x, outer->y, outer->w, outer->h};
            if (!SDL_IntersectRect(&want, &o, &inter)) return;
        }
        clip_ = PixelClip{inter.x, inter.y, inter.w, inter.h};
        SDL_RenderSetClipRect(renderer_, &inter);
    }
    const FrameSpec& fs = *c.frameSpec();
    for (const auto& r : fs.rects) drawRect(r, xf);
    for (const auto& a : fs.art) drawArt(a, xf);
    for (const auto& k : c.children()) drawClip(*k, xf);
    if (c.clipRect()) {
        clip_ = outer;
        SDL_Rect o{outer ? outer->x : 0, outer ? outer->y : 0, outer ? outer->w : 0, outer ? outer->h : 0};
        SDL_RenderSetClipRect(renderer_, outer ? &o : nullptr);
    }
}

void SdlRenderer::drawRect(const RectPiece& r, const Xf& xf) {
    double a = r.color.a / 255.0 * xf.alpha;
    if (a <= 0 || r.w <= 0 || r.h <= 0) return;
    SDL_FRect px = pixelRect(xf.tx + r.x * xf.sx, xf.ty + r.y * xf.sy, xf.tx + (r.x + r.w) * xf.sx,
                             xf.ty + (r.y + r.h) * xf.sy);
    if (outside(px, outW_, outH_)) return;
    double radius = std::min({r.radius * std::min(std::fabs(xf.sx), std::fabs(xf.sy)), px.w / 2.0, px.h / 2.0});
    if (radius < 0.5) {
        const Uint8 alpha = toByte(a);
        SDL_SetRenderDrawColor(renderer_, r.color.r, r.color.g, r.color.b, alpha);
        // The software renderer blends every pixel of a blended fill, even an
        // opaque one: a full-screen backing costs milliseconds a frame that way.
        if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRectF(renderer_, &px);
        if (alpha == 255) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        return;
    }
    // A rounded rectangle as a fan of triangles around its centre.
    SDL_Color col{r.color.r, r.color.g, r.color.b, toByte(a)};
    constexpr int kSegments = 8;  // per corner
    std::vector<SDL_Vertex> verts;
    verts.reserve(4 * (kSegments + 1) + 1);
    float cx = px.x + px.w / 2, cy = px.y + px.h / 2;
    verts.push_back(SDL_Vertex{{cx, cy}, col, {0, 0}});
    const float rr = static_cast<float>(radius);
    const float corners[4][2] = {{px.x + px.w - rr, px.y + px.h - rr},
                                 {px.x + rr, px.y + px.h - rr},
                                 {px.x + rr, px.y + rr},
                                 {px.x + px.w - rr, px.y + rr}};
    for (int k = 0; k < 4; ++k) {
        for (int s = 0; s <= kSegments; ++s) {
            double ang = (k * 90.0 + s * 90.0 / kSegments) * std::numbers::pi / 180.0;
            verts.push_back(SDL_Vertex{{corners[k][0] + rr * static_cast<float>(std::cos(ang)),
                                        corners[k][1] + rr * static_cast<float>(std::sin(ang))},
                                       col,
                                       {0, 0}});
        }
    }
    std::vector<int> idx;
    int rim = static_cast<int>(verts.size()) - 1;
    idx.reserve(static_cast<std::size_t>(rim) * 3);
    for (int i = 1; i <= rim; ++i) {
        idx.push_back(0);
        idx.push_back(i);
        idx.push_back(i == rim ? 1 : i + 1);
    }
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
}

void SdlRenderer::drawChecker(double x, double y, double w, double h, double alpha) {
    constexpr int kCells = 4;
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            bool magenta = (row + col) % 2 == 0;
            SDL_SetRenderDrawColor(renderer_, magenta ? 255 : 0, 0, magenta ? 255 : 0, toByte(alpha));
            SDL_FRect cell = pixelRect(x + w * col / kCells, y + h * row / kCells, x + w * (col + 1) / kCells,
                                       y + h * (row + 1) / kCells);
            SDL_RenderFillRectF(renderer_, &cell);
        }
    }
}

SdlRenderer::Cached* SdlRenderer::artTexture(const std::string& svg, int w, int h) {
    ArtKey key{svg, w, h};
    auto it = art_.find(key);
    if (it != art_.end()) return &it->second;
    Cached entry;
    std::string path = artPath(svg);
    std::error_code ec;
    SDL_RWops* rw = std::filesystem::is_regular_file(path, ec) ? SDL_RWFromFile(path.c_str(), "rb") : nullptr;
    SDL_Surface* surf = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (surf) {
        ++svgRasterisations_;
        // The rasteriser's byte order differs from the window's; converted once
        // here, the software renderer's blits take their fast path every frame.
        if (SDL_Surface* native = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surf);
            surf = native;
        }
        entry.opaque = fullyOpaque(surf);
        entry.tex = SDL_CreateTextureFromSurface(renderer_, surf);
        entry.w = surf->w;
        entry.h = surf->h;
        if (entry.tex) cachedBytes_ += textureBytes(entry.w, entry.h);
        SDL_FreeSurface(surf);
        if (entry.tex) SDL_SetTextureBlendMode(entry.tex, SDL_BLENDMODE_BLEND);
    }
    if (!entry.tex && reported_.insert(svg).second)
        displayLog("drawing '" + svg + "' could not be loaded from " + path + (rw ? "" : " (no such file)"));
    return &art_.emplace(key, entry).first->second;
}

void SdlRenderer::drawArt(const ArtPiece& a, const Xf& xf) {
    double alpha = a.alpha * xf.alpha;
    if (alpha <= 0 || a.w <= 0 || a.h <= 0 || a.scale == 0) return;
    double cx = xf.tx + (a.x + a.w / 2) * xf.sx, cy = xf.ty + (a.y + a.h / 2) * xf.sy;
    double dw = std::fabs(a.w * a.scale * xf.sx), dh = std::fabs(a.h * a.scale * xf.sy);
    SDL_FRect dst = pixelRect(cx - dw / 2, cy - dh / 2, cx + dw / 2, cy + dh / 2);
    if (a.rotation == 0 && outside(dst, outW_, outH_)) return;
    int pw = static_cast<int>(std::lround(dw)), ph = static_cast<int>(std::lround(dh));
    if (pw < 1 || ph < 1) return;
    Cached* c = artTexture(a.svg, pw, ph);
    c->lastUsed = drawCount_;
    if (!c->tex) {
        drawChecker(dst.x, dst.y, dst.w, dst.h, alpha);
        return;
    }
    // Unrotated drawings land on whole pixels at their rasterised size: a blit
    // one pixel off that size would take the much slower scaling path.
    if (a.rotation == 0) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
        dst.w = static_cast<float>(c->w);
        dst.h = static_cast<float>(c->h);
    }
    const Uint8 alphaByte = toByte(alpha);
    SDL_SetTextureAlphaMod(c->tex, alphaByte);
    SDL_SetTextureBlendMode(c->tex, c->opaque && alphaByte == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    int flip = SDL_FLIP_NONE;
    if (xf.sx * a.scale < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (xf.sy * a.scale < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_RenderCopyExF(renderer_, c->tex, nullptr, &dst, a.rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
}

TTF_Font* SdlRenderer::font(int which, int px) {
    auto key = std::make_pair(which, px);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = fontFile(static_cast<FontFace>(which)).path;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
    if (!f && !path.empty() && reported_.insert(path).second)
        displayLog("font " + path + " could not be opened: " + TTF_GetError());
    fonts_.emplace(key, f);
    return f;
}

SdlRenderer::Cached* SdlRenderer::textTexture(const std::string& text, int px, int which, int wrap, int align,
                                              Color color, bool withShadow) {
    const std::uint32_t rgb = (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
    TextKey key{text, px, which, wrap, align, rgb};
    auto it = texts_.find(key);
    if (it != texts_.end() && (!withShadow || it->second.shadow || !it->second.tex)) return &it->second;
    Cached entry;
    if (it != texts_.end()) entry = it->second;  // cached without the shadow now asked for
    if (TTF_Font* f = font(which, px)) {
        TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                : TTF_WRAPPED_ALIGN_RIGHT);
        // Rendered in its own colour: a colour-modulated blit is the software
        // renderer's slow path.
        SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{color.r, color.g, color.b, 255},
                                                           static_cast<Uint32>(wrap));
        if (surf) {
            if (!entry.tex) {
                ++textRasterisations_;
                entry.tex = SDL_CreateTextureFromSurface(renderer_, surf);
                entry.w = surf->w;
                entry.h = surf->h;
                if (entry.tex) SDL_SetTextureBlendMode(entry.tex, SDL_BLENDMODE_BLEND);
                if (entry.tex) cachedBytes_ += textureBytes(entry.w, entry.h);
            }
            if (withShadow && entry.tex) entry.shadow = shadowTexture(surf);
            if (entry.shadow) cachedBytes_ += textureBytes(entry.w, entry.h);
            SDL_FreeSurface(surf);
        }
    }
    if (it != texts_.end()) {
        it->second = entry;
        return &it->second;
    }
    return &texts_.emplace(key, entry).first->second;
}

SDL_Texture* SdlRenderer::shadowTexture(SDL_Surface* glyphs) {
    // Black with the glyphs' coverage scaled down, so it draws without modulation.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            const Uint32 coverage = row[x] >> 24;
            row[x] = static_cast<Uint32>(std::lround(coverage * kShadowAlpha)) << 24;
        }
    }
    SDL_UnlockSurface(s);
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
    SDL_FreeSurface(s);
    if (tex) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    return tex;
}

void SdlRenderer::drawText(const Clip& c, const Xf& xf) {
    const std::string& text = c.text();
    if (text.empty()) return;
    const TextSpec& spec = c.textSpec();
    const TextStyle& st = spec.style;
    double alpha = st.color.a / 255.0 * xf.alpha;
    int px = static_cast<int>(std::lround(st.size * std::fabs(xf.sy)));
    if (px < 1 || alpha <= 0) return;
    SDL_FRect box = pixelRect(xf.tx, xf.ty, xf.tx + spec.w * xf.sx, xf.ty + spec.h * xf.sy);
    int which = (st.mono ? 2 : 0) + (st.bold ? 1 : 0);
    int align = st.align == TextAlign::Left ? 0 : st.align == TextAlign::Center ? 1 : 2;
    int wrap = std::max(0, static_cast<int>(std::lround(box.w)));
    Cached* t = textTexture(text, px, which, wrap, align, st.color, st.shadow);
    t->lastUsed = drawCount_;
    if (!t->tex) {
        // Without a font the text still shows where it stands, as a placeholder.
        const double w = std::min<double>(box.w, px * 0.6 * static_cast<double>(text.size()));
        const double x = align == 0 ? box.x : align == 1 ? box.x + (box.w - w) / 2 : box.x + box.w - w;
        drawChecker(x, box.y + (box.h - px) / 2.0, w, px, alpha);
        return;
    }
    double x = box.x;
    if (align == 1) x = box.x + (box.w - t->w) / 2.0;
    if (align == 2) x = box.x + box.w - t->w;
    double y = box.y + (box.h - t->h) / 2.0;
    SDL_FRect dst{static_cast<float>(std::round(x)), static_cast<float>(std::round(y)), static_cast<float>(t->w),
                  static_cast<float>(t->h)};
    if (outside(dst, outW_, outH_)) return;
    if (st.shadow && t->shadow) {
        float off = static_cast<float>(std::max(1L, std::lround(px / 14.0)));
        SDL_FRect sh{dst.x + off, dst.y + off, dst.w, dst.h};
        SDL_SetTextureAlphaMod(t->shadow, toByte(alpha));
        SDL_RenderCopyF(renderer_, t->shadow, nullptr, &sh);
    }
    SDL_SetTextureAlphaMod(t->tex, toByte(alpha));
    SDL_RenderCopyF(renderer_, t->tex, nullptr, &dst);
}

void SdlRenderer::evict() {
    if (art_.size() + texts_.size() <= kMaxCached && cachedBytes_ <= kMaxCachedBytes) return;
    auto sweep = [this](auto& map) {
        for (auto it = map.begin(); it != map.end();) {
            if (it->second.lastUsed < drawCount_) {
                const std::size_t bytes = textureBytes(it->second.w, it->second.h);
                for (SDL_Texture* t : {it->second.tex, it->second.shadow}) {
                    if (!t) continue;
                    SDL_DestroyTexture(t);
                    cachedBytes_ -= bytes;
                }
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    sweep(art_);
    sweep(texts_);
}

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
    renderer.present();
    return ok;
}

}  // namespace vs
