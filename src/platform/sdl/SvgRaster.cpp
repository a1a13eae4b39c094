#include "platform/sdl/SvgRaster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <thread>

namespace vs {

namespace {

// A band of about this many pixels is worth a thread; drawings under two of
// them are rasterised whole.
constexpr long long kBandPixels = 160 * 1024;

struct Attribute {
    std::string_view name, value;
    std::size_t valueBegin = 0, valueEnd = 0;  // offsets of the value in the text
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The root element's attributes, with where their values lie in the text.
std::optional<std::vector<Attribute>> rootAttributes(std::string_view text) {
    std::size_t at = 0;
    for (;;) {
        at = text.find("<svg", at);
        if (at == std::string_view::npos) return std::nullopt;
        if (at + 4 < text.size() && isSpace(text[at + 4])) break;
        at += 4;
    }
    std::vector<Attribute> attrs;
    std::size_t i = at + 4;
    for (;;) {
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size()) return std::nullopt;
        if (text[i] == '>' || text[i] == '/') return attrs;
        const std::size_t nameBegin = i;
        while (i < text.size() && text[i] != '=' && !isSpace(text[i]) && text[i] != '>') ++i;
        const std::string_view name = text.substr(nameBegin, i - nameBegin);
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || text[i] != '=') return std::nullopt;
        ++i;
        while (i < text.size() && isSpace(text[i])) ++i;
        if (i >= text.size() || (text[i] != '"' && text[i] != '\'')) return std::nullopt;
        const char quote = text[i++];
        const std::size_t end = text.find(quote, i);
        if (end == std::string_view::npos) return std::nullopt;
        attrs.push_back({name, text.substr(i, end - i), i, end});
        i = end + 1;
    }
}

const Attribute* find(const std::vector<Attribute>& attrs, std::string_view name) {
    for (const Attribute& a : attrs)
        if (a.name == name) return &a;
    return nullptr;
}

// Numbers separated by spaces or commas, each optionally in px; nothing else.
std::optional<std::vector<float>> numbers(std::string_view value, std::size_t count) {
    std::vector<float> out;
    std::string s(value);
    const char* p = s.c_str();
    for (;;) {
        while (*p && (isSpace(*p) || *p == ',')) ++p;
        if (!*p) break;
        char* end = nullptr;
        const float v = std::strtof(p, &end);
        if (end == p || !std::isfinite(v)) return std::nullopt;
        p = end;
        if (p[0] == 'p' && p[1] == 'x') p += 2;
        if (*p && !isSpace(*p) && *p != ',') return std::nullopt;
        out.push_back(v);
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

SDL_Surface* toArgb(SDL_Surface* surf) {
    if (!surf || surf->format->format == SDL_PIXELFORMAT_ARGB8888) return surf;
    SDL_Surface* native = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(surf);
    return native;
}

SDL_Surface* loadSized(std::string_view text, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* surf = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return surf;
}

// One job's plan: its text, and the rows of each band (one band: whole).
struct Plan {
    SvgJob* job = nullptr;
    std::string text;
    SvgRoot root;
    SvgScale size;
    std::vector<std::pair<int, int>> bands;
    std::vector<SDL_Surface*> parts;
};

struct Task {
    Plan* plan = nullptr;
    std::size_t band = 0;
    long long pixels = 0;
};

SDL_Surface* rasteriseBand(const Plan& plan, std::size_t band) {
    const auto [y0, y1] = plan.bands[band];
    const std::string text = svgBand(plan.text, plan.root, plan.size.scale, y0, y1);
    if (text.empty()) return nullptr;
    // Asked one row taller than the band where the width sets the scale, so
    // that the width's scale is the one used, exactly as for the whole drawing.
    const bool byWidth = plan.size.scale == static_cast<float>(plan.job->w) / plan.root.width;
    return loadSized(text, plan.job->w, byWidth ? y1 - y0 + 1 : y1 - y0);
}

// The bands put together, or null when one of them did not come out the
// width of the whole (the caller then rasterises it whole).
SDL_Surface* join(Plan& plan) {
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, plan.size.w, plan.size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = out != nullptr;
    for (std::size_t i = 0; i < plan.parts.size(); ++i) {
        SDL_Surface* part = plan.parts[i];
        const auto [y0, y1] = plan.bands[i];
        if (!ok || !part || part->w != plan.size.w || part->h < y1 - y0) {
            ok = false;
            continue;
        }
        SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
        SDL_Rect from{0, 0, plan.size.w, y1 - y0};
        SDL_Rect to{0, y0, plan.size.w, y1 - y0};
        ok = SDL_BlitSurface(part, &from, out, &to) == 0;
    }
    if (!ok && out) {
        SDL_FreeSurface(out);
        out = nullptr;
    }
    return out;
}

// Runs fn(0) .. fn(n - 1) on up to `threads` threads, the caller's among them.
template <class Fn>
void inParallel(std::size_t n, unsigned threads, const Fn& fn) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < n; i = next++) fn(i);
    };
    std::vector<std::thread> pool;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    threads = 1;  // a browser build without threads rasterises on the loop's own
#endif
    for (unsigned t = 1; t < threads && t < n; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
}

}  // namespace

std::optional<SvgRoot> readSvgRoot(std::string_view text) {
    const auto attrs = rootAttributes(text);
    if (!attrs) return std::nullopt;
    const Attribute* width = find(*attrs, "width");
    const Attribute* height = find(*attrs, "height");
    const Attribute* viewBox = find(*attrs, "viewBox");
    if (!width || !height || !viewBox || find(*attrs, "preserveAspectRatio")) return std::nullopt;
    const auto w = numbers(width->value, 1), h = numbers(height->value, 1), vb = numbers(viewBox->value, 4);
    if (!w || !h || !vb) return std::nullopt;
    SvgRoot root{(*w)[0], (*h)[0], (*vb)[0], (*vb)[1], (*vb)[2], (*vb)[3]};
    if (root.width <= 0 || root.height <= 0 || root.viewW <= 0 || root.viewH <= 0) return std::nullopt;
    // Another aspect would be centred in the size, and a band centred anew.
    const double sx = root.width / root.viewW, sy = root.height / root.viewH;
    if (std::fabs(sx - sy) > 1e-6 * std::max(sx, sy)) return std::nullopt;
    return root;
}

SvgScale svgScale(const SvgRoot& root, int w, int h) {
    const float sx = static_cast<float>(w) / root.width;
    const float sy = static_cast<float>(h) / root.height;
    const float scale = std::min(sx, sy);
    return {scale, static_cast<int>(std::ceil(root.width * scale)), static_cast<int>(std::ceil(root.height * scale))};
}

std::string svgBand(std::string_view text, const SvgRoot& root, float scale, int y0, int y1) {
    const auto attrs = rootAttributes(text);
    if (!attrs || scale <= 0 || y1 <= y0) return {};
    const Attribute* height = find(*attrs, "height");
    const Attribute* viewBox = find(*attrs, "viewBox");
    if (!height || !viewBox) return {};
    const double perUnit = static_cast<double>(root.viewH) / root.height;  // viewBox units per size unit
    const double bandHeight = (y1 - y0) / static_cast<double>(scale);
    const double viewTop = root.viewY + y0 / static_cast<double>(scale) * perUnit;
    char h[64], vb[160];
    std::snprintf(h, sizeof h, "%.9g", bandHeight);
    std::snprintf(vb, sizeof vb, "%.9g %.9g %.9g %.9g", static_cast<double>(root.viewX), viewTop,
                  static_cast<double>(root.viewW), bandHeight * perUnit);
    // Both values replaced from the later one back, so the earlier offsets hold.
    const Attribute* first = height->valueBegin < viewBox->valueBegin ? height : viewBox;
    const Attribute* second = first == height ? viewBox : height;
    std::string out(text);
    out.replace(second->valueBegin, second->valueEnd - second->valueBegin, second == height ? h : vb);
    out.replace(first->valueBegin, first->valueEnd - first->valueBegin, first == height ? h : vb);
    return out;
}

SDL_Surface* rasteriseSvgText(std::string_view text, int w, int h) { return toArgb(loadSized(text, w, h)); }

void rasteriseSvgs(const std::vector<SvgJob*>& jobs, unsigned threads, const std::function<void(SvgJob&)>& finish) {
    threads = std::max(1u, threads);
    // Each drawing read and cut into its bands.
    std::vector<Plan> plans(jobs.size());
    inParallel(jobs.size(), threads, [&](std::size_t i) {
        Plan& plan = plans[i];
        SvgJob* job = plan.job = jobs[i];
        plan.text = readFile(job->path);
        if (plan.text.empty()) return;
        int bands = 1;
        if (const auto root = readSvgRoot(plan.text); root && threads > 1) {
            plan.root = *root;
            plan.size = svgScale(*root, job->w, job->h);
            const long long pixels = static_cast<long long>(plan.size.w) * plan.size.h;
            if (pixels >= 2 * kBandPixels)
                bands = static_cast<int>(std::min<long long>(pixels / kBandPixels, 2LL * threads));
        }
        if (bands == 1) {
            plan.bands.push_back({0, 0});
        } else {
            const int rows = (plan.size.h + bands - 1) / bands;
            for (int y = 0; y < plan.size.h; y += rows) plan.bands.push_back({y, std::min(plan.size.h, y + rows)});
        }
        plan.parts.assign(plan.bands.size(), nullptr);
    });

    // Every band of every drawing, the largest first, so that the last to finish is a small one.
    std::vector<Task> tasks;
    for (Plan& plan : plans)
        for (std::size_t b = 0; b < plan.bands.size(); ++b) {
            const auto [y0, y1] = plan.bands[b];
            const long long pixels = plan.bands.size() == 1 ? static_cast<long long>(plan.job->w) * plan.job->h
                                                            : static_cast<long long>(plan.size.w) * (y1 - y0);
            tasks.push_back({&plan, b, pixels});
        }
    std::stable_sort(tasks.begin(), tasks.end(), [](const Task& a, const Task& b) { return a.pixels > b.pixels; });
    inParallel(tasks.size(), threads, [&tasks](std::size_t i) {
        Plan& plan = *tasks[i].plan;
        plan.parts[tasks[i].band] = plan.bands.size() == 1 ? rasteriseSvgText(plan.text, plan.job->w, plan.job->h)
                                                           : rasteriseBand(plan, tasks[i].band);
    });

    // Each drawing put together and finished, still off the caller's thread where there are several.
    inParallel(plans.size(), threads, [&plans, &finish](std::size_t i) {
        Plan& plan = plans[i];
        SvgJob& job = *plan.job;
        if (plan.parts.size() == 1) {
            job.surface = plan.parts[0];
        } else if (!plan.parts.empty()) {
            job.surface = join(plan);
            for (SDL_Surface* part : plan.parts) SDL_FreeSurface(part);
            if (!job.surface) job.surface = rasteriseSvgText(plan.text, job.w, job.h);
        }
        if (finish) finish(job);
    });
}

}  // namespace vs
