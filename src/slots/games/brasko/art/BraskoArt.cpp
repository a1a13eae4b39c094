#include "slots/games/brasko/art/BraskoArt.h"

#include <cmath>
#include <string>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/SlotPageArt.h"
#include "slots/games/brasko/BraskoTables.h"

namespace vs {

using namespace artkit;

namespace {

constexpr double kSymbolW = 124, kSymbolH = 96;
// The reel frame stands centred between the page's left edge and the pays
// panel's lamps.
constexpr double kReelX = 14, kReelY = 82;
// 414 is three symbols of 124 and two gaps of 21, and 288 is three symbols of 96. The tables hold
// the same 124, 96 and 21 as slotWidth, slotHeight and slotDeltaX, so a new size has to be entered
// there too.
constexpr double kWindowW = 414, kWindowH = 288;
// The pays panel beside the reels, with its lamps on the rim.
constexpr double kPanelX = 448, kPanelY = 84, kPanelW = 182, kPanelH = 280;
// The first row starts at 84 + 42 = 126, and eight rows of 29 end at 358, just inside the panel's
// lower edge at 364.
constexpr double kRowH = 29, kFirstRowY = kPanelY + 42;
const Color kJade = rgb(0x7dffc0);
const Color kMint = rgb(0xd8ffe8);

slotart::SlotTheme braskoTheme() {
    slotart::SlotTheme th = slotart::baseTheme("Brasko", "brasko");
    th.leftTitle = "FIELD BONUS";
    th.leftSub = "PAYS DOUBLE";
    th.rightTitle = "5 LINES";
    th.rightSub = "ALWAYS IN PLAY";
    th.pale = kMint;
    th.messageFace = rgb(0x0e362c);
    th.reelsClass = "BraskoReels";
    th.reelX = kReelX;
    th.reelY = kReelY;
    // From the highest pay, 750 for symbol 7, down to 5 for symbol 0. The icons and the pay fields
    // both take their rows from this list, which keeps each figure beside its symbol.
    th.payOrder = {7, 6, 5, 4, 3, 2, 1, 0};
    th.singlePay = true;
    th.legend = {"WINS IN CREDITS", "FOR THE BET PER LINE", "3 IN A LINE"};
    th.payTableTexts = {
        label("THREE OF A KIND ON A LINE PAY. ALL 5 LINES ARE ALWAYS PLAYED.", 24, 60, 592, 16,
              style(13, kWhite)),
        label("FIELD BONUS", 24, 86, 592, 20, style(17, kGold)),
        label("ALL NINE PLACES SHOWING ONE GEM - EMERALD, SAPPHIRE, RUBY OR AMETHYST - PAY DOUBLE", 24, 112, 592,
              14, style(10.5, kMint)),
    };
    return th;
}

std::string symbolSvg(const slotart::SlotTheme& th, int s) { return slotart::symbolArt(th, s); }

// The symbols stand still: a won screen lights the lamps instead.
void defineSymbols(const slotart::SlotTheme& th, int count) {
    // Frames follow the symbol index, so their order must stay that of the pay table.
    ClipClass slot{"BraskoSlot", {}, false};
    for (int s = 0; s < count; ++s) {
        FrameDesc f;
        f.stop = true;
        f.art.push_back(art(symbolSvg(th, s), 0, 0, kSymbolW, kSymbolH));
        slot.frames.push_back(f);
        // The same drawing for the pay table and the pays panel.
        FrameDesc still;
        still.art.push_back(art(symbolSvg(th, s), 0, 0, kSymbolW, kSymbolH));
        ClipRegistry::define(single(slotart::symbolAnimClass(th, s), still));
    }
    ClipRegistry::define(slot);
}

void defineReels(const slotart::SlotTheme& th) {
    FrameDesc reels;
    reels.art.push_back(art(slotart::themeArt(th, "reels_bg"), 0, 0, kWindowW, kWindowH));
    reels.children.push_back(child("SlotsLayer", "slots_layer"));
    ClipRegistry::define(single(th.reelsClass, reels));
}

// Frame n draws pay line n; there is nothing inside to animate.
void defineLines(const slotart::SlotTheme& th) {
    // BraskoGame::lineClipClass returns this name.
    ClipClass lines{"BraskoLines", {}, false};
    for (int n = 1; n <= 5; ++n) {
        FrameDesc f;
        f.stop = true;
        // The drawing is 20 wider than the window and starts 10 to its left, so a line's ends
        // reach past both sides.
        f.art.push_back(art(slotart::themeArt(th, "line_" + std::to_string(n)), -10, 0, kWindowW + 20, kWindowH));
        lines.frames.push_back(f);
    }
    ClipRegistry::define(lines);
}

// Lamp centres on the panel rim, clockwise from the top-left corner.
std::vector<std::pair<double, double>> lampSpots() {
    // Each side leaves out its last corner, which the next side starts with, so no corner gets two
    // lamps. That makes 12 + 17 + 12 + 17 = 58 lamps. The double is multiplied before the
    // division, so the spacing is not cut to whole numbers.
    std::vector<std::pair<double, double>> v;
    constexpr int across = 12, down = 17;
    for (int i = 0; i < across; ++i) v.push_back({kPanelX + kPanelW * i / across, kPanelY});
    for (int j = 0; j < down; ++j) v.push_back({kPanelX + kPanelW, kPanelY + kPanelH * j / down});
    for (int i = across; i > 0; --i) v.push_back({kPanelX + kPanelW * i / across, kPanelY + kPanelH});
    for (int j = down; j > 0; --j) v.push_back({kPanelX, kPanelY + kPanelH * j / down});
    return v;
}

// lit is asked with the lamp's index along the rim, as lampSpots orders them. Glow and lamp are
// both centred on the spot, hence the offsets of half their sizes, 12 and 6.
FrameDesc lampFrame(const slotart::SlotTheme& th, const std::function<bool(int)>& lit, bool glow) {
    FrameDesc f;
    const auto spots = lampSpots();
    for (std::size_t i = 0; i < spots.size(); ++i) {
        const auto [x, y] = spots[i];
        const bool on = lit(static_cast<int>(i));
        if (on && glow) f.art.push_back(art(slotart::themeArt(th, "lamp_glow"), x - 12, y - 12, 24, 24));
        f.art.push_back(art(slotart::themeArt(th, on ? "lamp_on" : "lamp_off"), x - 6, y - 6, 12, 12));
    }
    return f;
}

// top_mc: "f2" at rest, the lamps blink slowly in turn; "f1" while a win is
// shown, they chase round the panel. Each loop plays by itself in a child, so
// the two labels never run into each other.
void defineMarquee(const slotart::SlotTheme& th) {
    ClipClass rest{"BraskoLampsRest", {}, true};
    // Even lamps are lit in frames 0 to 11 and odd ones in 12 to 23. As 58 is even, the last lamp
    // and lamp 0 also alternate.
    for (int i = 0; i < 24; ++i)
        rest.frames.push_back(lampFrame(th, [i](int k) { return (k % 2 == 0) == (i < 12); }, false));
    ClipRegistry::define(rest);
    ClipClass chase{"BraskoLampsWin", {}, true};
    // i / 3 holds each of three steps for three frames. One lamp in three is dark: lamp 3 in
    // frames 0 to 2, lamp 2 in 3 to 5, lamp 1 in 6 to 8, so the dark places run against the
    // clockwise numbering.
    for (int i = 0; i < 9; ++i)
        chase.frames.push_back(lampFrame(th, [i](int k) { return (k + i / 3) % 3 != 0; }, true));
    ClipRegistry::define(chase);

    ClipClass marquee{"BraskoMarquee", {}, false};
    marquee.frames.push_back(loopFrame("f2", rest.name, "lamps_mc"));
    marquee.frames.push_back(loopFrame("f1", chase.name, "lamps_mc"));
    ClipRegistry::define(marquee);
}

// A won symbol's row of the pays: a gold rim that breathes while the win
// shows and waits (only its alpha changes, nothing is drawn again).
void definePayRowLit(const slotart::SlotTheme& th) {
    ClipClass lit{"BraskoPayRowLit", {}, true};
    constexpr int kFrames = 24;
    for (int i = 0; i < kFrames; ++i) {
        FrameDesc f;
        const double phase = std::abs(i - kFrames / 2.0) / (kFrames / 2.0);  // 1 .. 0 .. 1
        f.art.push_back(art(slotart::themeArt(th, "pay_row_lit"), 0, 0, 162, 29, 0.55 + 0.45 * phase));
        lit.frames.push_back(f);
    }
    ClipRegistry::define(lit);
}

// The page's background: the pays panel with three of each symbol, and the lamps.
void defineBackground(const slotart::SlotTheme& th, const std::vector<int>& order) {
    FrameDesc f;
    f.art.push_back(art(slotart::themeArt(th, "pays_panel"), kPanelX, kPanelY, kPanelW, kPanelH));
    f.texts.push_back(label("PAYS", kPanelX + 14, kPanelY + 15, kPanelW - 28, 20, style(15, rgb(0x3a2000), TextAlign::Center, true, false)));
    constexpr double kIcon = 0.22;
    for (std::size_t k = 0; k < order.size(); ++k) {
        // Over the row's own dark field, under its symbols and pay.
        f.children.push_back(child("BraskoPayRowLit", "pay_row_" + std::to_string(order[k]) + "_mc", kPanelX + 10,
                                   kFirstRowY + kRowH * static_cast<double>(k) - 2));
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        const double y = kFirstRowY + kRowH * static_cast<double>(k) + 1.5;
        for (int i = 0; i < 3; ++i)
            f.children.push_back(child(slotart::symbolAnimClass(th, order[k]), "", kPanelX + 16 + 27.5 * i, y, kIcon));
    }
    f.children.push_back(child("BraskoMarquee", "top_mc"));
    ClipRegistry::define(single("BraskoBackground", f));
}

void defineFixedLines(const slotart::SlotTheme& th) {
    FrameDesc f;
    f.texts.push_back(label("LINES", 0, 53, 130, 12, style(9.5, th.accent)));
    f.texts.push_back(label("5 FIXED", 2, 69, 126, 23, style(18, kWhite)));
    ClipRegistry::define(single("BraskoFixedLines", f));
}

void defineTrim(const slotart::SlotTheme& th) {
    FrameDesc f;
    f.art.push_back(art(slotart::themeArt(th, "trim"), 0, 0, 640, 14));
    ClipRegistry::define(single("BraskoTrim", f));
}

}  // namespace

void registerBraskoArt() {
    slotart::SlotTheme th = braskoTheme();
    const GameTables t = makeBraskoTables();
    defineSymbols(th, t.symbolCount());
    defineReels(th);
    defineLines(th);
    defineMarquee(th);
    definePayRowLit(th);
    defineBackground(th, th.payOrder);
    defineFixedLines(th);
    defineTrim(th);

    using slotart::Layer;
    th.pageExtras.push_back({Layer::Background, child("BraskoBackground", "background_mc")});
    // The window's top edge hides the symbols that wait above it; its gold
    // rule runs on over the pays panel to the page's edge.
    th.pageExtras.push_back({Layer::AboveReels, child("BraskoTrim", "", 0, kReelY - 14)});
    for (std::size_t k = 0; k < th.payOrder.size(); ++k) {
        const int s = th.payOrder[k];
        const double y = kFirstRowY + kRowH * static_cast<double>(k) + 4;
        th.pageExtras.push_back({Layer::AboveReels,
                                 placedText("BraskoGame", text("slot_" + std::to_string(s) + "_txt", kPanelX + 100, y,
                                                               70, 18, style(14, kJade, TextAlign::Right),
                                                               std::to_string(t.payTable[static_cast<std::size_t>(s)][0])))});
    }
    th.pageExtras.push_back({Layer::AboveConsole, child("BraskoFixedLines", "", 232, 370)});
    slotart::defineSlotPage(th, t);
    slotart::defineSlotGamble(th);
    slotart::defineSlotInfoPages(th, t);
}

}  // namespace vs
