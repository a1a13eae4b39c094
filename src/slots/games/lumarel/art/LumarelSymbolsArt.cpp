#include <cmath>
#include <cstdio>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/ArtKit.h"
#include "slots/games/lumarel/art/LumarelArtParts.h"

namespace vs::lumarel_art {

using namespace artkit;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kWinFrames = 14;   // one pulse of the win animation, at 30 frames a second

std::string symbolSvg(int s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "lumarel/sym_%02d.svg", s);
    return buf;
}

// The words some symbols carry; text stays out of the SVGs because the
// rasteriser drops it.
void addSymbolWords(int s, FrameSpec& f) {
    if (s == 7) f.texts.push_back(label("BAR", 14, 38, 72, 28, style(25, kGold)));
    if (s == kWildSymbol) f.texts.push_back(label("WILD", 10, 66, 80, 21, style(17, kWhite)));
    if (s == kBonusSymbol) f.texts.push_back(label("BONUS", 8, 65, 84, 20, style(15, kWhite)));
}

}  // namespace

std::string symbolAnimClass(int symbol) { return "LumarelSymbolAnim" + std::to_string(symbol); }

void defineSymbols() {
    ClipClass slot{"LumarelSlot", {}, false};
    for (int s = 0; s < kSymbolCount; ++s) {
        const std::string svg = symbolSvg(s);
        ClipClass anim{symbolAnimClass(s), {}, false};

        // Not a stop frame: the win loop passes through it. A new clip stands
        // on it anyway, since the class does not play by itself.
        FrameSpec still;
        still.art.push_back(art(svg, 0, 0, 100, 100));
        addSymbolWords(s, still);
        anim.frames.push_back(still);

        // A pulse that starts and ends at rest, so looping back through the
        // still frame does not jump: glow and rays swell, the symbol grows a
        // little, a sparkle twinkles on its shoulder.
        for (int i = 1; i <= kWinFrames; ++i) {
            const double t = double(i) / (kWinFrames + 1);
            const double p = std::sin(kPi * t);
            FrameSpec f;
            if (i == 1) f.label = "f1";
            f.art.push_back(art("lumarel/win_glow.svg", 0, 0, 100, 100, 0.9 * p, 1.0 + 0.08 * p));
            f.art.push_back(art("lumarel/win_rays.svg", 0, 0, 100, 100, 0.85 * p, 1.0, 45.0 * t));
            f.art.push_back(art(svg, 0, 0, 100, 100, 1.0, 1.0 + 0.1 * p));
            f.art.push_back(art("lumarel/win_frame.svg", 0, 0, 100, 100, p));
            f.art.push_back(art("lumarel/win_sparkle.svg", 66, 2, 30, 30, p, 0.6 + 0.6 * p, 90.0 * t));
            addSymbolWords(s, f);
            anim.frames.push_back(f);
        }
        ClipRegistry::define(anim);

        FrameSpec frame;
        frame.stop = true;
        frame.rects.push_back(rect(0, 0, 100, 100, Color{0, 0, 0, 0}));   // keeps the clip 100x100 while it pulses
        frame.children.push_back(child(anim.name, "anim_mc"));
        slot.frames.push_back(frame);
    }
    ClipRegistry::define(slot);
}

}  // namespace vs::lumarel_art
