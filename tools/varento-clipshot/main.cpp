// Renders one clip class to a PNG without a screen, lists the registered
// classes, or checks that every drawing the classes use is there and loads.
//
//   varento-clipshot CLASS OUT.png [--width W --height H] [--frame N|LABEL]
//                    [--scale S] [--ticks T] [--bg RRGGBB] [--origin]
//   varento-clipshot --list
//   varento-clipshot --check
//   varento-clipshot --help | --version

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
#include "cli/CommandLine.h"
#include "platform/os/AssetDir.h"
#include "platform/core/Logger.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/display/ClipRegistry.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

// Draws one clip class into a PNG through a hidden software-rendered window, or reports on the
// registered classes and their drawings without opening one. main() ties the options to one
// Options object and hands it to shoot(), which installs the services and registers the art before
// anything asks ClipRegistry. From there shoot() either returns the result of listClasses() or
// checkArt(), or makes the clip, picks its frame, sizes the picture from its bounds and saves it.
// The value these functions return is the program's result, 0 for success and 1 for a failure,
// while wrong arguments are thrown as UsageError.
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

// Collects first and reports afterwards, so a drawing shared by several classes is loaded once and
// reported on one line with all its users. The sets drop repeats when a class uses the same
// drawing in many frames. One problem of either kind makes the result 1.
int checkArt() {
    int problems = 0;
    std::map<std::string, std::set<std::string>> users;  // svg -> classes
    std::map<std::string, std::set<std::string>> unknownChildren;
    for (const auto& name : vs::ClipRegistry::allClassNames()) {
        auto cls = vs::ClipRegistry::classOf(name);
        // A class without a frame list, shown as "factory" by listClasses(), has nothing to walk,
        // so its drawings are not part of this check.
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
        // The error_code form returns false instead of throwing, so a folder or a path that cannot
        // be examined also counts as missing.
        if (!std::filesystem::is_regular_file(path, ec)) {
            why = "missing";
        } else {
            SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
            // The picture is only a probe and is freed at once; 32 by 32 keeps it cheap. The
            // loader leaves the stream open, hence the close that follows.
            SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, 32, 32) : nullptr;
            if (rw) SDL_RWclose(rw);
            if (!s) why = "unreadable";
            // SDL_FreeSurface accepts null, so a failed load needs no branch.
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

// Reads the six digits as one number and cuts it into bytes: FF8000 gives 255 from the shift by
// 16, 128 from the low byte after the shift by 8, and 0 from the lowest byte. Alpha is fixed at
// 255. On false, out is left as it was.
bool parseColor(const std::string& hex, vs::Color& out) {
    if (hex.size() != 6) return false;
    char* end = nullptr;
    unsigned long v = std::strtoul(hex.c_str(), &end, 16);
    // strtoul stops at the first character it cannot use, so 30303g leaves end on the g and is
    // refused.
    if (*end) return false;
    out = vs::Color{static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 8),
                    static_cast<unsigned char>(v), 255};
    return true;
}

// Holds the defaults too: an option not given leaves its field as set here. A width or height of 0
// means that shoot() works it out from the clip's bounds.
struct Options {
    std::string className, out;
    bool list = false, check = false;
    int width = 0, height = 0, ticks = 0;
    double scale = 1.0;
    std::string frame;
    std::string bg = "303030";
    bool origin = false;
};

// Declared ahead because main() calls it; the definition follows in a second unnamed namespace
// block, which is the same namespace within one source file.
int shoot(const Options& o);

}  // namespace

int main(int argc, char** argv) {
    vs::cli::CommandLine cli("varento-clipshot",
                             "Renders one clip class to a PNG without a screen, lists the classes, or checks that\n"
                             "every drawing the classes use is there and loads.");
    Options o;
    CLI::App& app = cli.app();
    app.add_option("CLASS", o.className, "the clip class to draw");
    app.add_option("OUT", o.out, "the PNG to write");
    CLI::Option* list = app.add_flag("--list", o.list, "list the registered classes");
    app.add_flag("--check", o.check, "list the drawings that are missing or do not load")->excludes(list);
    cli.number("--width", o.width, 0, 16384, "picture width (0: the clip's bounds)");
    cli.number("--height", o.height, 0, 16384, "picture height (0: the clip's bounds)");
    app.add_option("--frame", o.frame, "the frame to show, a number or a label");
    cli.decimal("--scale", o.scale, 0.01, 64, "drawing scale");
    cli.number("--ticks", o.ticks, 0, 100000, "frames to play before the shot");
    app.add_option("--bg", o.bg, "background colour RRGGBB")->capture_default_str();
    app.add_flag("--origin", o.origin, "draw from the clip's origin instead of centring its bounds");
    return cli.run(argc, argv, [&] {
        // CLASS and OUT cannot simply be marked as required, since --list and --check work without
        // them.
        if (!o.list && !o.check && (o.className.empty() || o.out.empty()))
            throw vs::cli::UsageError("CLASS and OUT are needed (or --list, or --check)");
        return shoot(o);
    });
}

namespace {

int shoot(const Options& o) {
    // Nothing is shown: the offscreen driver draws with the software renderer.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    vs::Logger log;
    vs::VirtualEventLoop loop;
    vs::Services services;
    services.loop = &loop;
    services.log = &log;
    // The loop and log are locals of shoot() that the services point to, so clips must be gone
    // before it returns.
    vs::Services::install(services);
    vs::registerAllArt();

    // Both reports return before SDL's video is started, so they need no working video driver.
    if (o.list) return listClasses();
    if (o.check) return checkArt();

    const std::string& className = o.className;
    const std::string& out = o.out;
    int width = o.width, height = o.height;
    const double scale = o.scale;
    const std::string& frame = o.frame;
    const bool origin = o.origin;
    vs::Color bg{};
    if (!parseColor(o.bg, bg)) throw vs::cli::UsageError("--bg needs a colour RRGGBB, not \"" + o.bg + "\"");
    if (!vs::ClipRegistry::has(className)) {
        std::fprintf(stderr, "unknown clip class '%s' (try --list)\n", className.c_str());
        return 1;
    }

    vs::Clip::Ptr clip = vs::ClipRegistry::make(className);
    if (!frame.empty()) {
        // A value made only of digits is taken as a frame number from 1 to the clip's last, never
        // as a label. Anything else, -1 included, is looked up as a label.
        bool numeric = frame.find_first_not_of("0123456789") == std::string::npos;
        if (numeric) {
            const auto n = vs::cli::wholeNumber(frame, 1, clip->totalFrames());
            if (!n) throw vs::cli::UsageError(vs::cli::wholeNumberError("--frame", frame, 1, clip->totalFrames()));
            clip->gotoAndStop(static_cast<int>(*n));
        }
        else if (clip->frameOfLabel(frame) != 0) clip->gotoAndStop(frame);
        else {
            std::fprintf(stderr, "class '%s' has no frame label '%s'\n", className.c_str(), frame.c_str());
            return 1;
        }
    }
    // Measured after the frame is chosen but before the ticks are played, so movement during the
    // ticks does not change the picture's size.
    vs::Rect b = clip->localBounds();
    double cw = b.w * scale, ch = b.h * scale;
    if (origin) {
        // The picture now reaches from the origin to the far edge of the bounds: with x 10, width
        // 50 and scale 2 it is 120 wide instead of 100. What lies at negative coordinates falls
        // outside.
        cw = (b.x + b.w) * scale;
        ch = (b.y + b.h) * scale;
    }
    // Rounded up so that a part of a pixel is not cut off, 100.2 becoming 101; the minimum of 1
    // covers a clip with empty bounds.
    if (width == 0) width = std::max(1, static_cast<int>(std::ceil(cw)));
    if (height == 0) height = std::max(1, static_cast<int>(std::ceil(ch)));

    if (!vs::initSdl(SDL_INIT_VIDEO)) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    int rc = 0;
    // The window lives inside the try block, so it is destroyed before SDL_Quit() on success and
    // after an exception alike.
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
            // Centres the bounds, not the origin. With width 200, x 10, clip width 50 and scale 2,
            // cw is 100 and the position 50 - 20 = 30; the left edge then lands at 30 + 20 = 50,
            // leaving 50 on both sides.
            clip->setPosition((width - cw) / 2 - b.x * scale, (height - ch) / 2 - b.y * scale);
        }
        window.stage().root().addChild(clip);
        for (int t = 0; t < o.ticks; ++t) window.stage().tick();
        window.renderer().background = bg;
        if (!vs::saveScreenshot(window.renderer(), out)) rc = 1;
        else
            std::printf("%s: %s frame %d/%d, bounds %.1f,%.1f %.1fx%.1f, image %dx%d\n", out.c_str(),
                        className.c_str(), clip->currentFrame(), clip->totalFrames(), b.x, b.y, b.w, b.h, width,
                        height);
        // The clip outlives the window, so it is taken off the stage while the stage still exists.
        window.stage().root().removeChild(clip.get());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        rc = 1;
    }
    // Declared outside the try block, the clip would otherwise last until the return, past
    // SDL_Quit().
    clip.reset();
    SDL_Quit();
    return rc;
}

}  // namespace
