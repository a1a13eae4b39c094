#pragma once
// Drawings rasterised from SVG on worker threads. A screen-sized drawing takes
// the rasteriser 70 to 100 ms at 1920x1080, and a page's first frame waits for
// the slowest of them; so a large drawing is cut into horizontal bands that
// threads rasterise side by side. The rasteriser cannot draw part of a
// picture, so a band is the same drawing with its root's viewBox narrowed to
// the band's rows: it draws the same pixels there, at the same scale.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace vs {

struct SvgJob {
    std::string path;
    int w = 0, h = 0;
    SDL_Surface* surface = nullptr;  // ARGB8888, owned by the caller; null when unreadable
};

// Rasterises every job on up to `threads` threads, the caller's among them;
// `finish` then runs on those threads for each job, its surface made or null.
void rasteriseSvgs(const std::vector<SvgJob*>& jobs, unsigned threads,
                   const std::function<void(SvgJob&)>& finish = {});

// The outermost element's size and viewBox, when both are plain numbers and
// the viewBox keeps the size's proportions (otherwise a drawing is not cut).
struct SvgRoot {
    float width = 0, height = 0;
    float viewX = 0, viewY = 0, viewW = 0, viewH = 0;
};
std::optional<SvgRoot> readSvgRoot(std::string_view text);

// The scale and pixel size the rasteriser gives a drawing asked for at w x h
// (the same float arithmetic as SDL_image: the smaller of the two scales).
struct SvgScale {
    float scale = 0;
    int w = 0, h = 0;
};
SvgScale svgScale(const SvgRoot& root, int w, int h);

// The drawing's text with its root narrowed to rows [y0, y1) of its
// rasterisation at `scale`; empty when the text has no root to narrow.
std::string svgBand(std::string_view text, const SvgRoot& root, float scale, int y0, int y1);

// The whole drawing at w x h as ARGB8888; null when it does not parse.
SDL_Surface* rasteriseSvgText(std::string_view text, int w, int h);

}  // namespace vs
