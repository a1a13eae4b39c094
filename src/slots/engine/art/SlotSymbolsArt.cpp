#include <cmath>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/SlotPageArt.h"

namespace vs::slotart {

using namespace artkit;

namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr int kWinFrames = 14;   // one pulse of the win animation, at 30 frames a second

void addWords(const SlotTheme& th, int s, FrameDesc& f) {
    if (th.symbolWords) th.symbolWords(s, f);
}
}  // namespace

FrameDesc symbolStill(const SlotTheme& theme, const std::string& svg, int symbol) {
    FrameDesc still;
    still.art.push_back(art(svg, 0, 0, 100, 100));
    addWords(theme, symbol, still);
    return still;
}

// A pulse that starts and ends at rest, so looping back through the still
// frame does not jump: glow and rays swell, the symbol grows a little, a
// sparkle twinkles on its shoulder.
std::vector<FrameDesc> symbolPulse(const SlotTheme& theme, const std::string& svg, int symbol) {
    std::vector<FrameDesc> frames;
    for (int i = 1; i <= kWinFrames; ++i) {
        const double t = double(i) / (kWinFrames + 1);
        const double p = std::sin(kPi * t);
        FrameDesc f;
        f.art.push_back(art(themeArt(theme, "win_glow"), 0, 0, 100, 100, 0.9 * p, 1.0 + 0.08 * p));
        // The rays breathe rather than turn: a turned drawing is repainted over
        // its whole diagonal, and a waiting win pulses on for as long as it waits.
        f.art.push_back(art(themeArt(theme, "win_rays"), 0, 0, 100, 100, 0.85 * p, 0.9 + 0.1 * p));
        f.art.push_back(art(svg, 0, 0, 100, 100, 1.0, 1.0 + 0.1 * p));
        f.art.push_back(art(themeArt(theme, "win_frame"), 0, 0, 100, 100, p));
        f.art.push_back(art(themeArt(theme, "win_sparkle"), 66, 2, 30, 30, p, 0.6 + 0.6 * p, 90.0 * t));
        addWords(theme, symbol, f);
        frames.push_back(f);
    }
    return frames;
}

void defineSlotSymbols(const SlotTheme& theme, int symbolCount,
                       const std::function<bool(int, const std::string&)>& custom) {
    ClipClass slot{theme.game + "Slot", {}, false};
    for (int s = 0; s < symbolCount; ++s) {
        const std::string animName = symbolAnimClass(theme, s);
        if (!custom || !custom(s, animName)) {
            const std::string svg = symbolArt(theme, s);
            ClipClass anim{animName, {}, false};
            // Not a stop frame: the win loop passes through it. A new clip
            // stands on it anyway, since the class does not play by itself.
            anim.frames.push_back(symbolStill(theme, svg, s));
            for (FrameDesc& f : symbolPulse(theme, svg, s)) anim.frames.push_back(std::move(f));
            anim.frames[1].label = "f1";
            ClipRegistry::define(anim);
        }

        FrameDesc frame;
        frame.stop = true;
        frame.rects.push_back(rect(0, 0, 100, 100, Color{0, 0, 0, 0}));   // keeps the clip 100x100 while it pulses
        frame.children.push_back(child(animName, "anim_mc"));
        slot.frames.push_back(frame);
    }
    ClipRegistry::define(slot);
}

StillAndWin defineStillAndWin(const SlotTheme& theme, const std::string& svg, int symbol,
                              const std::string& pulseClass, const std::string& stillLabel,
                              const std::string& winLabel, const std::function<void(FrameDesc&)>& dress) {
    FrameDesc rest = symbolStill(theme, svg, symbol);
    if (dress) dress(rest);
    ClipClass pulse{pulseClass, {rest}, true};
    for (FrameDesc& f : symbolPulse(theme, svg, symbol)) {
        if (dress) dress(f);
        pulse.frames.push_back(std::move(f));
    }
    ClipRegistry::define(pulse);
    StillAndWin out{std::move(rest), loopFrame(winLabel, pulseClass, "pulse_mc")};
    out.still.stop = true;
    out.still.label = stillLabel;
    return out;
}

void defineSlotGame(const SlotTheme& theme, const GameTables& tables,
                    const std::function<bool(int symbol, const std::string& animClass)>& custom) {
    defineSlotSymbols(theme, tables.symbolCount(), custom);
    defineSlotPage(theme, tables);
    defineSlotGamble(theme);
    defineSlotInfoPages(theme, tables);
}

}  // namespace vs::slotart
