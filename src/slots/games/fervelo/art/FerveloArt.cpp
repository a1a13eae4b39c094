/*
 * Builds the clip classes of the game from the shared slotart helpers and one theme that holds the
 * game's colours and texts. The entry function makes the theme, registers the fixed-lines box and
 * the reels clip, then hands theme, tables and a callback to slotart::defineSlotGame(). For the
 * symbol it is given, the callback registers a pulse loop, a flame loop and a parent clip that
 * reaches both by label. The theme has to be complete before that hand-over.
 */
#include "slots/games/fervelo/art/FerveloArt.h"

#include <cmath>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/SlotPageArt.h"
#include "slots/games/fervelo/FerveloTables.h"

namespace vs {

using namespace artkit;

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kScatter = 7;
constexpr int kBlazeFrames = 12;
const Color kFlame = rgb(0xffb43a);
const Color kEmber = rgb(0xffe6b0);

slotart::SlotTheme ferveloTheme() {
    slotart::SlotTheme th = slotart::baseTheme("Fervelo", "fervelo");
    th.accent = kFlame;
    th.pale = kEmber;
    th.messageFace = rgb(0x38120c);
    th.leftTitle = "5 LINES";
    th.leftSub = "ALWAYS IN PLAY";
    th.rightTitle = "SCATTER";
    th.rightSub = "PAYS ANYWHERE";
    th.specials = {
        {kScatter, "SCATTER", "PAYS ANYWHERE ON THE REELS, TIMES THE TOTAL BET"},
        {6, "BLAZING 7", "FIVE IN A LINE PAY 5000 TIMES THE BET PER LINE"},
    };
    // Symbols 6 and 7 are absent here because the specials above present them.
    th.payOrder = {5, 4, 3, 2, 1, 0};
    th.legend = {"WINS IN CREDITS", "FOR THE BET PER LINE", "LINE WIN"};
    th.rules = {
        "ALL 5 LINES ARE ALWAYS PLAYED. THE TOTAL BET IS 5 TIMES THE BET PER LINE.",
        "LINE WINS PAY LEFT TO RIGHT FROM THE FIRST REEL, TIMES THE BET PER LINE.",
        "A LINE PAYS ONE SYMBOL IN A ROW; NO SYMBOL STANDS IN FOR ANOTHER.",
        "THE SCATTER PAYS ANYWHERE ON THE REELS, TIMES THE TOTAL BET.",
        "EACH REEL FAVOURS A SYMBOL OF ITS OWN: WATCH FOR STACKS.",
        "AFTER A WIN, DOUBLE UP: GUESS RED OR BLACK, UP TO 5 TIMES IN A ROW.",
        "A RIGHT GUESS DOUBLES THE WIN, A WRONG ONE LOSES IT. TAKE THE WIN ANY TIME.",
        "FOR AMUSEMENT ONLY: PLAY CREDITS HAVE NO CASH VALUE.",
    };
    // The callback captures nothing, so it stays valid when the theme is returned from this
    // function.
    th.symbolWords = [](int s, FrameDesc& f) {
        if (s == kScatter) f.texts.push_back(label("SCATTER", 10, 80, 80, 14, style(10.5, kWhite)));
    };
    return th;
}

// Five of a kind blaze: flames flicker up around the symbol while it swells.
std::vector<FrameDesc> blaze(const slotart::SlotTheme& th, const std::string& svg, int s) {
    std::vector<FrameDesc> frames;
    for (int i = 0; i < kBlazeFrames; ++i) {
        // Runs from 0 to 11/12 and never reaches 1: the frame that would follow the last is frame
        // 0 again, so the loop closes without a doubled picture.
        const double t = double(i) / kBlazeFrames;
        // Swings once per loop between 0 and 1: frame i = 3 has t = 0.25 and p = 1, frame i = 9
        // has p = 0.
        const double p = 0.5 + 0.5 * std::sin(2 * kPi * t);
        // Runs at twice the speed of p and one radian ahead, so the flames flicker out of step
        // with the swelling. It still completes whole cycles, which keeps the loop seamless.
        const double q = 0.5 + 0.5 * std::sin(4 * kPi * t + 1.0);
        FrameDesc f;
        f.art.push_back(art(slotart::themeArt(th, "win_glow"), 0, 0, 100, 100, 0.7 + 0.3 * p, 1.1 + 0.1 * p));
        f.art.push_back(art(slotart::themeArt(th, "win_rays"), 0, 0, 100, 100, 0.6 + 0.4 * q, 1.05, 360.0 * t));
        f.art.push_back(art(slotart::themeArt(th, "win_flame"), -4, -10 + 4 * q, 108, 110, 0.55 + 0.45 * q, 1.0 + 0.05 * p));
        f.art.push_back(art(svg, 0, 0, 100, 100, 1.0, 1.08 + 0.06 * p));
        f.art.push_back(art(slotart::themeArt(th, "win_frame"), 0, 0, 100, 100, 0.7 + 0.3 * q));
        f.art.push_back(art(slotart::themeArt(th, "win_sparkle"), 62 - 50 * q, 4 + 60 * p, 26, 26, q, 0.6 + 0.5 * p, 180.0 * t));
        // The callback is tested first because a theme may come without one.
        if (th.symbolWords) th.symbolWords(s, f);
        frames.push_back(f);
    }
    return frames;
}

// Symbol s: at rest on frame 1, the looping win pulse from "f1", the blaze of
// five in a line from "f2". Each loop is a child class that plays by itself,
// so the labels are stop frames and never run into each other.
bool defineSymbolAnim(const slotart::SlotTheme& th, int s, const std::string& animClass) {
    const std::string svg = slotart::symbolArt(th, s);
    // Both loop classes take their names from animClass, which keeps them distinct between
    // symbols; the parent below refers to them by those names.
    ClipClass pulse{animClass + "Pulse", {}, true};
    pulse.frames = slotart::symbolPulse(th, svg, s);
    ClipRegistry::define(pulse);
    ClipClass fire{animClass + "Blaze", {}, true};
    fire.frames = blaze(th, svg, s);
    ClipRegistry::define(fire);

    ClipClass anim{animClass, {}, false};
    FrameDesc still = slotart::symbolStill(th, svg, s);
    // Holds the clip at rest until a win sends it to "f1" or "f2".
    still.stop = true;
    anim.frames.push_back(still);
    anim.frames.push_back(loopFrame("f1", pulse.name, "pulse_mc"));
    anim.frames.push_back(loopFrame("f2", fire.name, "blaze_mc"));
    ClipRegistry::define(anim);
    return true;
}

// The console box of the lines, which the player does not choose here.
void defineFixedLines(const slotart::SlotTheme& th) {
    // Coordinates are relative to where registerFerveloArt() places the box: at 232, 370 its 130
    // units of width span 232 to 362 on the page, and the caption at 53 lands at 423.
    FrameDesc f;
    f.texts.push_back(label("LINES", 0, 53, 130, 12, style(9.5, th.accent)));
    f.texts.push_back(label("5 FIXED", 2, 69, 126, 23, style(18, kWhite)));
    ClipRegistry::define(single("FerveloFixedLines", f));
}

}  // namespace

void registerFerveloArt() {
    slotart::SlotTheme th = ferveloTheme();
    const GameTables t = makeFerveloTables();
    defineFixedLines(th);
    FrameDesc reels;
    reels.art.push_back(art(slotart::themeArt(th, "reels_bg"), 0, 0, 556, 300));
    reels.children.push_back(child("SlotsLayer", "slots_layer"));
    // The class name and the extra box below must be in the theme before defineSlotGame() is
    // called with it.
    th.reelsClass = "FerveloReels";
    ClipRegistry::define(single(th.reelsClass, reels));
    th.pageExtras.push_back({slotart::Layer::AboveConsole, child("FerveloFixedLines", "", 232, 370)});
    // The callback holds th by reference, so it can be used only while this function is running.
    slotart::defineSlotGame(th, t, [&th](int s, const std::string& animClass) {
        return defineSymbolAnim(th, s, animClass);
    });
}

}  // namespace vs
