#include "platform/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <thread>

#include "platform/display/DisplayLog.h"
#include "platform/os/AssetDir.h"
#include "platform/os/FontFiles.h"
#include "platform/sdl/SvgRaster.h"

namespace vs {

namespace {

// Over this budget, textures that no frame used for kKeepMs go; over twice
// the budget, every texture the latest frame did not use. One page's drawings
// take 10 to 16 MB at 1280x720, so a tour of every page would otherwise keep
// them all.
constexpr std::size_t kMaxCached = 1500;
constexpr std::size_t kBudgetBytes = 40u << 20;
constexpr std::uint64_t kKeepMs = 3000;
// Under the budget, a texture no frame used for this long goes too, so that a
// page played does not keep the one before it (the lobby's drawings are some
// 15 MB at 1920x1080, most of it in a few large ones); an animation that
// waits that long for its next turn is rasterised again.
constexpr std::uint64_t kForgetMs = 30000;
// A large drawing (a page's backdrop or panel: a megabyte and more) sooner.
constexpr std::uint64_t kForgetLargeMs = 5000;
constexpr std::size_t kLargeBytes = 1u << 20;
constexpr std::uint64_t kForgetEveryMs = 1000;
// Smeared copies made per frame at most; until then the sharp drawing shows.
constexpr std::size_t kBlursPerFrame = 4;
constexpr unsigned kMaxThreads = 8;
// Drawings rasterised at once at most (one larger than this goes alone): a
// screen-sized one at 1920x1080. While a batch is made, its bands, its joined
// pictures and its textures are held at once: at 16 MB, a frame that made
// win lines (each as large as the reels) added some 20 MB to the peak.
constexpr std::size_t kBatchBytes = 8u << 20;

// How many threads share the rasterising (and how many bands a drawing is
// cut into). A build without threads cuts the drawings as a machine with
// the most threads does and rasterises the bands one after another, so that
// its pictures come out as the desktop's.
unsigned rasterThreads() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return kMaxThreads;
#else
    return std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()), kMaxThreads);
#endif
}
// A text's drop shadow strength, baked into the shadow's own alpha.
constexpr double kShadowAlpha = 0.65;

// Counts four bytes a pixel whatever format the renderer picks. Adding and subtracting both go
// through here, so the total returns to where it was.
std::size_t textureBytes(int w, int h) { return static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4; }

// Whether a 32-bit surface with an alpha channel covers every pixel fully.
bool fullyOpaque(SDL_Surface* s) {
    // The scan reads each pixel as one Uint32 and tests its alpha bits, so other layouts answer
    // false without being scanned.
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) return false;
    const Uint32 amask = s->format->Amask;
    for (int y = 0; y < s->h; ++y) {
        // Rows are stepped by pitch, in bytes, because a row may be padded beyond its pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & amask) != amask) return false;
    }
    return true;
}

// The surface cut to the rectangle of its pixels that are not fully
// transparent, at (ox, oy) of it; the surface itself when that saves little
// (or nothing shows at all). Takes ownership.
SDL_Surface* trimmed(SDL_Surface* s, int& ox, int& oy) {
    ox = oy = 0;
    if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) return s;
    const Uint32 amask = s->format->Amask;
    auto row = [s](int y) { return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch); };
    int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
    for (int y = 0; y < s->h; ++y) {
        const Uint32* r = row(y);
        int first = 0;
        while (first < s->w && (r[first] & amask) == 0) ++first;
        if (first == s->w) continue;
        int last = s->w - 1;
        while ((r[last] & amask) == 0) --last;
        x0 = std::min(x0, first), x1 = std::max(x1, last);
        y0 = std::min(y0, y), y1 = y;
    }
    if (x1 < 0) return s;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // Under three quarters of the pixels, or it is not worth a second texture's bookkeeping.
    if (static_cast<long long>(w) * h * 4 > static_cast<long long>(s->w) * s->h * 3) return s;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format);
    if (!out) return s;
    for (int y = 0; y < h; ++y)
        std::memcpy(static_cast<Uint8*>(out->pixels) + y * out->pitch, row(y0 + y) + x0, static_cast<std::size_t>(w) * 4);
    SDL_FreeSurface(s);
    ox = x0, oy = y0;
    return out;
}

// A vertical box blur over n rows of an ARGB8888 surface, in premultiplied
// colour so that transparent pixels do not darken the edges; the result is
// n - 1 rows taller.
SDL_Surface* smearVertically(SDL_Surface* src, int n) {
    // Each source row spreads over n output rows: 3 rows smeared by 4 give 6, the last source row
    // reaching rows 2 to 5.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h + n - 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    auto at = [](SDL_Surface* s, int x, int y) -> Uint32& {
        return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x];
    };
    for (int x = 0; x < src->w; ++x) {
        // Running sums over the last n rows of this column, so the cost does not grow with n. A
        // colour sum reaches at most n * 255 * 255, which fits 32 bits for any n up to 66051.
        std::uint32_t sa = 0, sr = 0, sg = 0, sb = 0;
        for (int y = 0; y < out->h; ++y) {
            if (y < src->h) {
                const Uint32 p = at(src, x, y);
                const std::uint32_t a = p >> 24;
                sa += a, sr += ((p >> 16) & 0xff) * a, sg += ((p >> 8) & 0xff) * a, sb += (p & 0xff) * a;
            }
            // Row y - n has just left the window, which now covers rows y - n + 1 to y.
            if (y - n >= 0 && y - n < src->h) {
                const Uint32 p = at(src, x, y - n);
                const std::uint32_t a = p >> 24;
                sa -= a, sr -= ((p >> 16) & 0xff) * a, sg -= ((p >> 8) & 0xff) * a, sb -= (p & 0xff) * a;
            }
            Uint32 px = 0;
            if (sa > 0) {
                // Alpha is averaged over all n rows, but colour is divided by the alpha sum to
                // undo the premultiplying. One opaque pixel of red 200 with n = 4 gives alpha (255
                // + 2) / 4 = 64 and red still 200.
                const std::uint32_t a = (sa + n / 2) / n;
                px = (a << 24) | ((sr / sa) << 16) | ((sg / sa) << 8) | (sb / sa);
            }
            at(out, x, y) = px;
        }
    }
    return out;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, bool readable) : renderer_(renderer), readable_(readable) {}

// Expects an entry that has no texture yet. On failure tex stays null and nothing is added to
// bytes_.
void TextureCache::upload(CachedTexture& t, SDL_Surface* surface) {
    t.w = surface->w;
    t.h = surface->h;
    t.readable = false;
    if (readable_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        t.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, t.w, t.h);
        if (t.tex && SDL_UpdateTexture(t.tex, nullptr, surface->pixels, surface->pitch) == 0) {
            t.readable = true;
        } else if (t.tex) {
            SDL_DestroyTexture(t.tex);
            t.tex = nullptr;
        }
    }
    // Reached when readable textures are not wanted, the surface has another format, or the
    // streaming texture could not be made or filled.
    if (!t.tex) t.tex = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t.tex) return;
    SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
    bytes_ += textureBytes(t.w, t.h);
}

// The renderer must still exist here, since the textures belong to it. Fonts outlive clear() and
// are closed only now.
TextureCache::~TextureCache() {
    clear();
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

void TextureCache::beginFrame() {
    ++frame_;
    frameMs_ = SDL_GetTicks64();
}

// Gives the entry a new serial. finish() calls this again after the upload, so the serial also
// changes when a pending drawing gets its pixels.
CachedTexture* TextureCache::fresh(CachedTexture& t) {
    t.serial = nextSerial_++;
    t.lastFrame = frame_;
    t.lastUsedMs = frameMs_;
    return &t;
}

// Subtracts what was added from the entry's w and h, so these must not change while it has a
// texture. The map entry itself is left to the caller.
void TextureCache::drop(CachedTexture& t) {
    if (!t.tex) return;
    SDL_DestroyTexture(t.tex);
    t.tex = nullptr;
    bytes_ -= textureBytes(t.w, t.h);
}

// The queues are emptied with the maps because their jobs point at entries in art_.
void TextureCache::clear() {
    auto dropAll = [this](auto& map) {
        for (auto& [key, t] : map) drop(t);
        map.clear();
    };
    dropAll(art_);
    dropAll(turned_);
    dropAll(texts_);
    asked_.clear();
    blurQueue_.clear();
    bytes_ = 0;
}

std::size_t TextureCache::size() const { return art_.size() + turned_.size() + texts_.size(); }

void TextureCache::use(CachedTexture* t) {
    if (!t) return;
    t->lastFrame = frame_;
    t->lastUsedMs = frameMs_;
}

CachedTexture& TextureCache::ask(const std::string& svg, int w, int h, int variant, std::vector<Job>& queue) {
    auto [it, made] = art_.try_emplace(ArtKey{svg, w, h, variant});
    CachedTexture& t = it->second;
    if (made) {
        t.pending = true;
        queue.push_back(Job{svg, w, h, variant, &t, nullptr});
        fresh(t);
    }
    use(&t);
    return t;
}

CachedTexture* TextureCache::art(const std::string& svg, int w, int h) { return &ask(svg, w, h, 0, asked_); }

CachedTexture* TextureCache::trimmedArt(const std::string& svg, int w, int h) {
    return &ask(svg, w, h, kTrimmed, asked_);
}

CachedTexture* TextureCache::blurredArt(const std::string& svg, int w, int h, int blurPx) {
    CachedTexture& t = ask(svg, w, h, blurPx, blurQueue_);
    return t.pending || !t.tex ? nullptr : &t;
}

std::size_t TextureCache::jobBytes(const Job& job) { return textureBytes(job.w, job.h + std::max(0, job.blur - 1)); }

void TextureCache::rasteriseAsked() {
    madeRoom_ = false;
    std::vector<Job> jobs;
    jobs.swap(asked_);
    const std::size_t blurs = std::min(kBlursPerFrame, blurQueue_.size());
    for (std::size_t i = 0; i < blurs; ++i) jobs.push_back(std::move(blurQueue_[i]));
    blurQueue_.erase(blurQueue_.begin(), blurQueue_.begin() + static_cast<std::ptrdiff_t>(blurs));
    if (jobs.empty()) return;
    // A page's first frame asks for all of its drawings while the page before
    // still fills the cache: room is made first (what this frame does not
    // use goes), or both pages' drawings were held at once until the frame's end.
    std::size_t coming = 0;
    for (const Job& job : jobs) coming += jobBytes(job);
    if (bytes_ + coming > kBudgetBytes) {
        dropTo(kBudgetBytes > coming ? kBudgetBytes - coming : 0);
        madeRoom_ = true;
    }
    // The first frame of a page asks for dozens of drawings, a few of them
    // screen-sized: rasterised side by side, the page shows in a fraction of
    // the time. Every band of a batch is held until the whole batch is put
    // together and made into textures; in one batch, a page's 30 MB of
    // drawings at 1920x1080 were held as bands, as joined pictures and as
    // textures at once.
    std::size_t from = 0;
    while (from < jobs.size()) {
        std::size_t to = from, batch = 0;
        while (to < jobs.size() && (to == from || batch + jobBytes(jobs[to]) <= kBatchBytes)) batch += jobBytes(jobs[to++]);
        rasterise(jobs, from, to);
        from = to;
    }
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void TextureCache::rasterise(std::vector<Job>& jobs, std::size_t from, std::size_t to) {
    std::vector<SvgJob> svgs(to - from);
    std::vector<SvgJob*> asked;
    for (std::size_t i = from; i < to; ++i) {
        svgs[i - from] = SvgJob{artPath(jobs[i].svg), jobs[i].w, jobs[i].h, nullptr};
        asked.push_back(&svgs[i - from]);
    }
    // Smearing and the opacity scan (a whole screen of pixels for a backdrop)
    // run on the rasterising threads too.
    auto smearAndScan = [&jobs, &svgs, from](SvgJob& svg) {
        Job& job = jobs[from + static_cast<std::size_t>(&svg - svgs.data())];
        SDL_Surface* surf = svg.surface;
        if (surf && job.blur > 1) {
            SDL_Surface* smeared = smearVertically(surf, job.blur);
            SDL_FreeSurface(surf);
            surf = smeared;
        }
        if (surf && job.blur == kTrimmed) surf = trimmed(surf, job.ox, job.oy);
        job.surface = surf;
        job.opaque = surf && fullyOpaque(surf);
    };
    rasteriseSvgs(asked, rasterThreads(), smearAndScan);
    for (std::size_t i = from; i < to; ++i) finish(jobs[i]);
}

void TextureCache::finish(Job& job) {
    CachedTexture& t = *job.into;
    t.pending = false;
    if (SDL_Surface* surf = job.surface) {
        ++svgRasterisations_;
        t.opaque = job.opaque;
        t.ox = job.ox;
        t.oy = job.oy;
        upload(t, surf);
        SDL_FreeSurface(surf);
    }
    fresh(t);
    if (!t.tex && reported_.insert(job.svg).second)
        displayLog("drawing '" + job.svg + "' could not be loaded from " + artPath(job.svg));
}

CachedTexture* TextureCache::turnedArt(const CachedTexture& base, const std::string& svg, double degrees, int flip,
                                       float w, float h, int pad, int side) {
    auto [it, made] = turned_.try_emplace(TurnKey{svg, base.w, base.h, degrees, flip, w, h});
    CachedTexture& t = it->second;
    if (made && base.tex) {
        fresh(t);
        t.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side, side);
        if (t.tex) {
            t.w = t.h = side;
            bytes_ += textureBytes(side, side);
            // The current target is put back after the copy, so this can be called while another
            // texture is being drawn to.
            SDL_Texture* target = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, t.tex);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            // Copied without blending, so colour and alpha arrive unchanged. Blending onto the
            // clear texture would multiply the colour by alpha here and again when the copy is
            // drawn, darkening soft edges.
            SDL_SetTextureBlendMode(base.tex, SDL_BLENDMODE_NONE);
            SDL_SetTextureAlphaMod(base.tex, 255);
            const SDL_FRect dst{static_cast<float>(pad), static_cast<float>(pad), w, h};
            // The null centre turns the drawing about the middle of dst.
            SDL_RenderCopyExF(renderer_, base.tex, nullptr, &dst, degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
            SDL_SetRenderTarget(renderer_, target);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            SDL_SetTextureBlendMode(base.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureBlendMode(t.tex, SDL_BLENDMODE_BLEND);
        }
    }
    use(&t);
    return t.tex ? &t : nullptr;
}

// A font that fails to open is remembered as null, so later calls do not try the file again.
TTF_Font* TextureCache::font(int which, int px) {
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

int TextureCache::fittingSize(const std::string& text, int px, int which, int width) {
    // Texts that change on every step (a count-up) would pile up otherwise.
    if (fitted_.size() > 2048) fitted_.clear();
    auto [it, made] = fitted_.try_emplace(std::make_tuple(text, px, which, width), px);
    if (!made) return it->second;
    auto measure = [&](int size) {
        TTF_Font* f = font(which, size);
        int w = 0, h = 0;
        return f && TTF_SizeUTF8(f, text.c_str(), &w, &h) == 0 ? w : -1;
    };
    const int full = measure(px);
    if (full <= width || width <= 0) return px;
    // Glyphs grow about in proportion to the size: start from that guess and
    // step down until the line fits.
    const int least = std::max(1, px / 3);
    int size = std::clamp(px * width / full, least, px - 1);
    while (size > least) {
        const int w = measure(size);
        if (w >= 0 && w <= width) break;
        --size;
    }
    it->second = size;
    return size;
}

SDL_Surface* TextureCache::renderText(const std::string& text, int px, int which, int wrap, int align,
                                      std::uint32_t rgb) {
    TTF_Font* f = font(which, px);
    if (!f) return nullptr;
    // Alignment is a setting of the shared font, so it is set before each rendering.
    TTF_SetFontWrappedAlign(f, align == 0   ? TTF_WRAPPED_ALIGN_LEFT
                               : align == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                            : TTF_WRAPPED_ALIGN_RIGHT);
    // Rendered in its own colour: a colour-modulated blit is the software
    // renderer's slow path.
    const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color, static_cast<Uint32>(wrap));
}

CachedTexture* TextureCache::text(const std::string& text, int px, int which, int wrap, int align,
                                  std::uint32_t rgb, CachedTexture** shadow) {
    // The text and its shadow are separate entries whose keys differ only in the last flag. If the
    // shadow is first asked for later, the glyphs are rendered again for it alone.
    auto [it, made] = texts_.try_emplace(TextKey{text, px, which, wrap, align, rgb, false});
    CachedTexture& t = it->second;
    CachedTexture* sh = nullptr;
    bool shadowMade = false;
    if (shadow) {
        auto [sit, smade] = texts_.try_emplace(TextKey{text, px, which, wrap, align, rgb, true});
        sh = &sit->second;
        shadowMade = smade;
    }
    if (made || shadowMade) {
        // One rendering of the glyphs makes both.
        SDL_Surface* glyphs = renderText(text, px, which, wrap, align, rgb);
        if (made) {
            fresh(t);
            if (glyphs) {
                ++textRasterisations_;
                upload(t, glyphs);
            }
        }
        if (shadowMade) {
            fresh(*sh);
            // Black with the glyphs' coverage scaled down, so it draws without modulation.
            if (SDL_Surface* s = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr) {
                for (int y = 0; y < s->h; ++y) {
                    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
                    for (int x = 0; x < s->w; ++x) {
                        const Uint32 coverage = row[x] >> 24;
                        // Full coverage of 255 becomes alpha 166 and 128 becomes 83, while the
                        // colour bits end up zero.
                        row[x] = static_cast<Uint32>(std::lround(coverage * kShadowAlpha)) << 24;
                    }
                }
                upload(*sh, s);
                SDL_FreeSurface(s);
            }
        }
        if (glyphs) SDL_FreeSurface(glyphs);
    }
    use(&t);
    use(sh);
    if (shadow) *shadow = sh && sh->tex ? sh : nullptr;
    return t.tex ? &t : nullptr;
}

void TextureCache::evict() {
    const bool over = size() > kMaxCached || bytes_ > kBudgetBytes;
    // Under the budget, what no frame used for a while is looked for about once a second.
    if (!over && frameMs_ - lastForgetMs_ < kForgetEveryMs) return;
    lastForgetMs_ = frameMs_;
    const bool hard = size() > 2 * kMaxCached || bytes_ > 2 * kBudgetBytes;
    auto sweep = [&](auto& map, std::uint64_t keepMs) {
        for (auto it = map.begin(); it != map.end();) {
            CachedTexture& t = it->second;
            const std::uint64_t keep =
                !over && textureBytes(t.w, t.h) >= kLargeBytes ? std::min(keepMs, kForgetLargeMs) : keepMs;
            const bool stale = t.lastFrame < frame_ && (hard || frameMs_ - t.lastUsedMs > keep);
            if (stale && !t.pending) {
                drop(t);
                it = map.erase(it);
            } else {
                ++it;
            }
        }
    };
    const std::uint64_t keepDrawingsMs = over ? kKeepMs : kForgetMs;
    sweep(art_, keepDrawingsMs);
    sweep(turned_, keepDrawingsMs);
    // A text is made again in a fraction of a millisecond: the numbers a
    // count-up showed go once no frame used them for a few seconds.
    sweep(texts_, kKeepMs);
    if (bytes_ > kBudgetBytes) dropTo(kBudgetBytes);
}

// Age alone does not bound the cache: in play at 1920x1080 the drawings used
// within the last few seconds (a round's pages, the free games' among them)
// came to more than the budget, and the cache grew towards twice it before the
// sweep let go. Over the budget, what the latest frame did not use goes,
// the longest unused first and of those the largest, until the cache is back
// under it; a drawing dropped this way is rasterised again, to the same pixels.
void TextureCache::dropTo(std::size_t bytes) {
    struct Idle {
        std::uint64_t lastFrame;
        std::size_t bytes;
        CachedTexture* t;
    };
    std::vector<Idle> idle;
    auto gather = [&](auto& map) {
        for (auto& [key, t] : map)
            if (t.tex && !t.pending && t.lastFrame < frame_) idle.push_back({t.lastFrame, textureBytes(t.w, t.h), &t});
    };
    gather(art_);
    gather(turned_);
    gather(texts_);
    std::sort(idle.begin(), idle.end(), [](const Idle& a, const Idle& b) {
        return a.lastFrame != b.lastFrame ? a.lastFrame < b.lastFrame : a.bytes > b.bytes;
    });
    std::set<const CachedTexture*> dropped;
    for (const Idle& i : idle) {
        if (bytes_ <= bytes) break;
        drop(*i.t);
        dropped.insert(i.t);
    }
    if (dropped.empty()) return;
    // A dropped entry is made again when it is next asked for.
    auto forget = [&](auto& map) { std::erase_if(map, [&](const auto& kv) { return dropped.count(&kv.second) > 0; }); };
    forget(art_);
    forget(turned_);
    forget(texts_);
}

}  // namespace vs
