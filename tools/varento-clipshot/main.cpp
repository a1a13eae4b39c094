// Renders one clip class to a PNG without a screen, lists the registered
// classes, or checks that every drawing the classes use is there and loads.
//
//   varento-clipshot CLASS OUT.png [--width W --height H] [--frame N|LABEL]
//                    [--scale S] [--ticks T] [--bg RRGGBB] [--origin]
//   varento-clipshot --list
//   varento-clipshot --check

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/ArtCatalog.h"
#include "platform/core/Assets.h"
#include "platform/core/LogSink.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/display/ClipRegistry.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

struct StderrLog : vs::LogSink {
    void line(const std::string& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
};

int usage() {
    std::fprintf(stderr,
                 "usage: varento-clipshot CLASS OUT.png [--width W --height H] [--frame N|LABEL] [--scale S]\n"
                 "                        [--ticks T] [--bg RRGGBB] [--origin]\n"
                 "       varento-clipshot --list\n"
                 "       varento-clipshot --check\n");
    return 2;
}

int listClasses() {
    for (const auto& name : vs::ClipRegistry::allClassNames()) {
        auto cls = vs::ClipRegistry::classOf(name);
        if (cls)
            std::printf("%s\t%zu frame%s\n", name.c_str(), cls->frames.size(), cls->frames.size() == 1 ? "" : "s");
        else
            std::printf("%s\tfactory\n", name.c_str());
    }
    return 0;
}

int checkArt() {
    int problems = 0;
    std::map<std::string, std::set<std::string>> users;  // svg -> classes
    std::map<std::string, std::set<std::string>> unknownChildren;
    for (const auto& name : vs::ClipRegistry::allClassNames()) {
        auto cls = vs::ClipRegistry::classOf(name);
        if (!cls) continue;
        for (const auto& f : cls->frames) {
            for (const auto& a : f.art) users[a.svg].insert(name);
            for (const auto& c : f.children)
                if (!vs::ClipRegistry::has(c.className)) unknownChildren[c.className].insert(name);
        }
    }
    for (const auto& [svg, classes] : users) {
        std::string path = vs::artPath(svg);
        std::string why;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            why = "missing";
        } else {
            SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
            SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 32, 32) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!s) why = "unreadable";
            SDL_FreeSurface(s);
        }
        if (why.empty()) continue;
        ++problems;
        std::string who;
        for (const auto& c : classes) who += (who.empty() ? "" : ", ") + c;
        std::printf("%s: %s (used by %s)\n", why.c_str(), path.c_str(), who.c_str());
    }
    for (const auto& [child, parents] : unknownChildren) {
        ++problems;
        std::string who;
        for (const auto& c : parents) who += (who.empty() ? "" : ", ") + c;
        std::printf("unknown child class: %s (placed by %s)\n", child.c_str(), who.c_str());
    }
    std::printf("%zu drawings referenced, %d problem%s\n", users.size(), problems, problems == 1 ? "" : "s");
    return problems == 0 ? 0 : 1;
}

bool parseColor(const std::string& hex, vs::Color& out) {
    if (hex.size() != 6) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(hex.c_str(), &end, 16);
    if (*end) return false;
    out = vs::Color{static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                    static_cast<unsigned char>(v), 255};
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();

    // Nothing is shown: the offscreen driver draws with the software renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    StderrLog log;
    vs::VirtualEventLoop loop;
    vs::Services services;
    services.loop = &loop;
    services.log = &log;
    vs::Services::install(services);
    vs::registerAllArt();

    if (args[0] == "--list") return listClasses();
    if (args[0] == "--check") return checkArt();
    if (args.size() < 2) return usage();

    std::string className = args[0], out = args[1];
    int width = 0, height = 0, ticks = 0;
    double scale = 1.0;
    std::string frame;
    bool origin = false;
    vs::Color bg{48, 48, 48, 255};
    for (std::size_t i = 2; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return args[++i];
        };
        if (a == "--width") width = std::atoi(value().c_str());
        else if (a == "--height") height = std::atoi(value().c_str());
        else if (a == "--scale") scale = std::atof(value().c_str());
        else if (a == "--frame") frame = value();
        else if (a == "--ticks") ticks = std::atoi(value().c_str());
        else if (a == "--origin") origin = true;
        else if (a == "--bg") {
            if (!parseColor(value(), bg)) return usage();
        } else return usage();
    }
    if (scale <= 0 || width < 0 || height < 0 || ticks < 0) return usage();
    if (!vs::ClipRegistry::has(className)) {
        std::fprintf(stderr, "unknown clip class '%s' (try --list)\n", className.c_str());
        return 1;
    }

    vs::Clip::Ptr clip = vs::ClipRegistry::make(className);
    if (!frame.empty()) {
        bool numeric = frame.find_first_not_of("0123456789") == std::string::npos;
        if (numeric) clip->gotoAndStop(std::atoi(frame.c_str()));
        else if (clip->frameOfLabel(frame) != 0) clip->gotoAndStop(frame);
        else {
            std::fprintf(stderr, "class '%s' has no frame label '%s'\n", className.c_str(), frame.c_str());
            return 1;
        }
    }
    vs::Rect b = clip->localBounds();
    double cw = b.w * scale, ch = b.h * scale;
    if (origin) {
        cw = (b.x + b.w) * scale;
        ch = (b.y + b.h) * scale;
    }
    if (width == 0) width = std::max(1, static_cast<int>(std::ceil(cw)));
    if (height == 0) height = std::max(1, static_cast<int>(std::ceil(ch)));

    if (!vs::initSdl(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    try {
        vs::SdlWindowOptions opt;
        opt.width = width;
        opt.height = height;
        opt.hidden = true;
        opt.software = true;
        opt.title = "varento-clipshot";
        vs::SdlWindow window(loop, opt);
        clip->setScaleX(scale);
        clip->setScaleY(scale);
        if (origin) {
            clip->setPosition(0, 0);
        } else {
            clip->setPosition((width - cw) / 2 - b.x * scale, (height - ch) / 2 - b.y * scale);
        }
        window.stage().root().addChild(clip);
        for (int t = 0; t < ticks; ++t) window.stage().tick();
        window.renderer().background = bg;
        if (!vs::saveScreenshot(window.renderer(), out)) rc = 1;
        else
            std::printf("%s: %s frame %d/%d, bounds %.1f,%.1f %.1fx%.1f, image %dx%d\n", out.c_str(),
                        className.c_str(), clip->currentFrame(), clip->totalFrames(), b.x, b.y, b.w, b.h, width,
                        height);
        window.stage().root().removeChild(clip.get());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    clip.reset();
    SDL_Quit();
    return rc;
}
