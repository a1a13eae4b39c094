// Compares a picture with its golden reference within a per-channel tolerance
// and a largest share of differing pixels; on a difference, writes a picture
// of where they differ.
//
//   varento-imagediff GOLDEN.png ACTUAL.png [--diff DIFF.png] [--tolerance N] [--max-share F]
//
// Exit status: 0 alike, 1 different (or of another size), 2 a usage error or
// a picture that does not load.

#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "ImageDiff.h"
#include "VsVersion.h"

namespace {

using vs::imagediff::Image;

// Gives nullopt when the file does not load or convert. Both surfaces are freed here, and the
// picture returned owns its own copy of the pixels.
std::optional<Image> load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    // RGBA32 means the bytes R, G, B, A in memory order on any platform, which is the layout
    // compare expects whatever format the file had.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return std::nullopt;
    Image img;
    img.w = s->w;
    img.h = s->h;
    img.rgba.resize(static_cast<std::size_t>(s->w) * static_cast<std::size_t>(s->h) * 4);
    // A surface row may be padded, so its pitch can exceed four bytes per pixel. Copying row by
    // row drops the padding and leaves the picture tightly packed.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&img.rgba[static_cast<std::size_t>(y) * s->w * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    static_cast<std::size_t>(s->w) * 4);
    SDL_FreeSurface(s);
    return img;
}

bool save(const Image& img, const std::string& path) {
    // A failure to make the folder is not reported here; the PNG write after it then fails and
    // gives false.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    // The surface borrows the pixels of img instead of copying them, so img must outlive it, and
    // SDL_FreeSurface leaves them alone. The cast is needed because SDL takes a mutable pointer.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(img.rgba.data()), img.w, img.h, 32,
                                                        img.w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Compares a picture with its golden reference", "varento-imagediff"};
    std::string golden, actual, diffPath;
    int tolerance = 8;
    double maxShare = 0.0001;
    app.add_option("golden", golden, "the reference picture")->required();
    app.add_option("actual", actual, "the picture to check")->required();
    app.add_option("--diff", diffPath, "where to write the picture of the differences");
    app.add_option("--tolerance", tolerance, "levels a channel may differ by")->check(CLI::Range(0, 255));
    app.add_option("--max-share", maxShare, "share of pixels that may differ by more")->check(CLI::Range(0.0, 1.0));
    app.set_version_flag("--version", std::string("varento-imagediff ") + VS_VERSION);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help or the version also arrives as a ParseError, with status 0. Other parse
        // errors have various codes, which are folded into 2 because 1 means that the pictures
        // differ.
        const int rc = app.exit(e);
        return rc == 0 ? 0 : 2;
    }

    const std::optional<Image> g = load(golden), a = load(actual);
    if (!g || !a) {
        std::fprintf(stderr, "varento-imagediff: cannot read %s\n", (!g ? golden : actual).c_str());
        return 2;
    }
    Image diff;
    // Without --diff a null pointer is passed, and compare then only counts.
    const vs::imagediff::Comparison c = vs::imagediff::compare(*g, *a, tolerance, diffPath.empty() ? nullptr : &diff);
    if (!c.sameSize) {
        std::printf("%s is %dx%d, its golden picture %s %dx%d\n", actual.c_str(), a->w, a->h, golden.c_str(), g->w,
                    g->h);
        return 1;
    }
    // The limit itself still passes. At the default share of 0.0001 a picture of 1920 x 1080 has
    // 2073600 pixels, so 207 may differ and 208 may not.
    const bool alike = c.share() <= maxShare;
    std::printf("%s: %lld of %lld pixels (%.4f %%) differ by more than %d levels (at most %.4f %% may); largest "
                "difference %d\n",
                actual.c_str(), static_cast<long long>(c.beyond), static_cast<long long>(c.pixels), 100 * c.share(),
                tolerance, 100 * maxShare, c.largest);
    // The picture is written only for a failed comparison, and a write that fails gives 2 in place
    // of 1.
    if (!alike && !diffPath.empty()) {
        if (!save(diff, diffPath)) {
            std::fprintf(stderr, "varento-imagediff: cannot write %s\n", diffPath.c_str());
            return 2;
        }
        std::printf("differences: %s\n", diffPath.c_str());
    }
    return alike ? 0 : 1;
}
