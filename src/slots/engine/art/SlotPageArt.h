#pragma once
// Shared art builders of a five-reel slot game: the page "<Game>Game" with its
// bars, console and bonus messages, the double-up panel "<Game>Gamble", the
// info pages "<Game>PayTable", "<Game>Info" and "<Game>LastGames", and the symbol clip
// "<Game>Slot" with its looping "f1" win pulse. A game supplies a SlotTheme
// (its name, asset folder, colours and words) and its GameTables; the builders
// lay every game out the same way, so the engine finds the same named
// children on every page.
//
// How to use, in a game's art file:
//
//     slotart::SlotTheme th = slotart::baseTheme("Fervelo", "fervelo");
//     th.title = "FERVELO";
//     th.leftTitle = ...; th.rules = {...}; th.specials = {{7, "SCATTER", "..."}};
//     th.payOrder = {6, 5, 4, 3, 2, 1, 0};
//     th.symbolWords = [](int s, FrameDesc& f) { /* labels drawn over symbol s */ };
//     th.pageExtras.push_back({slotart::Layer::AboveConsole, artkit::child(...)});
//     const GameTables t = makeFerveloTables();
//     slotart::defineSlotSymbols(th, t.symbolCount());
//     slotart::defineSlotPage(th, t);
//     slotart::defineSlotGamble(th);
//     slotart::defineSlotInfoPages(th, t);
//
// The builders read these drawings from assets/art/<dir>/ (copy a game's
// folder and recolour it to start a new theme; the last rounds' page lies on
// paytable_bg too): page_bg, top_bar, logo_plate,
// console, bonus_panel, banner, gamble_bg, gamble_red_btn, gamble_black_btn,
// gamble_select, paytable_bg, info_bg, mini_grid, win_glow, win_rays,
// win_frame, win_sparkle and sym_<NN> (two digits, one per symbol), each with
// ".svg". The info page's small pay lines are the shared slots/mini_line_<n>,
// in the colours of the reels' line markers.

#include <functional>
#include <string>
#include <vector>

#include "platform/display/ClipClass.h"
#include "slots/engine/GameTables.h"
#include "slots/engine/art/ArtKit.h"
#include "slots/engine/art/SlotsArt.h"

namespace vs::slotart {

// Where an extra child of the page goes in z order.
enum class Layer {
    Background,    // over the page drawing, under the reels
    AboveReels,    // over the reels and line layers, under the bars
    AboveConsole,  // over bars and console values, under the double-up layer
    AboveBonus,    // over the big bonus message, under the slot message
};

struct PageExtra {
    Layer layer;
    ChildDesc child;
};

// A wide pay-table panel for a special symbol, with its rule beside it.
struct PaySpecial {
    int symbol;
    std::string title;
    std::string rule;
};

struct BonusWords {
    std::string top, big, sub;
};

struct SlotTheme {
    std::string game;  // "Lumarel"
    std::string dir;   // asset folder under assets/art, "lumarel"
    std::string title; // the logo words

    Color accent = artkit::kGold;
    Color pale = artkit::kPaleGold;
    Color doubled = artkit::rgb(0x8dff6a);  // "_double_txt" values

    // Top bar, left and right of the logo.
    std::string leftTitle, leftSub, rightTitle, rightSub;
    double logoX = 180, logoW = 280;
    double autoX = 8, autoY = 11;  // the auto play badge, over the left title
    // A game whose top bar is full during free games puts the badge, smaller,
    // at the right end of the message bar, over the bar.
    bool autoInMessageBar = false;

    // Big bonus message: frame 1 free games won, frame 2 the total, frame 3 more won.
    BonusWords won{"CONGRATULATIONS!", "FREE GAMES", ""};
    std::string totalTitle = "FREE GAMES TOTAL WIN";
    BonusWords more{"RETRIGGER!", "MORE FREE GAMES", ""};
    // Extra fields a game's bonus message carries, by frame index 0..2.
    std::function<void(int frame, FrameDesc&)> bonusMessageExtras;
    std::string bannerWords = "FREE GAMES";

    // Reel window. A theme that keeps the shared drums but sets its own
    // separator or message colour gets "<Game>Reels" / "<Game>Message".
    std::string reelsClass = "SlotsReels";
    Color reelGap = kSlotGapColor;
    Color messageFace = kSlotMessageFace;
    double reelX = 42, reelY = 70;

    // Extra children of the page beyond the shared elements.
    std::vector<PageExtra> pageExtras;

    // Pay table: at most two wide panels on top, then the ordinary symbols best
    // first, four to a row, and a legend in the next free cell.
    std::vector<PaySpecial> specials;
    std::vector<int> payOrder;
    bool doubleFields = false;         // "_double_txt" beside ordinary symbols
    bool singlePay = false;            // one value per symbol: "slot_<s>_txt" from column 0
    std::vector<std::string> legend;   // last cell; "" entries are skipped
    std::string legendDouble;          // a legend line in the doubled colour
    std::vector<TextDesc> payTableTexts;  // further words printed on the pay table

    // The words of the info page, for a game whose table set lists one.
    std::vector<std::string> rules;

    // Words printed over symbol s (the rasteriser drops SVG text).
    std::function<void(int symbol, FrameDesc&)> symbolWords;
};

// A theme with the game's names filled in and the usual defaults.
SlotTheme baseTheme(const std::string& game, const std::string& dir);

// The pay table of the games whose wild doubles the line win it completes and
// whose bonus symbol pays anywhere: wild and bonus in the wide panels, the
// line symbols below them with and without a wild.
void wildDoublesPayTable(SlotTheme& theme, int wildSlot, int bonusSlot, int freeGames);

// "<dir>/<name>.svg".
std::string themeArt(const SlotTheme& theme, const std::string& name);
// "<dir>/sym_<NN>.svg".
std::string symbolArt(const SlotTheme& theme, int symbol);
// The class that draws symbol s at rest on frame 1 and pulses from "f1"
// ("<Game>SymbolAnim<s>"); the pay table shows these.
std::string symbolAnimClass(const SlotTheme& theme, int symbol);

// The still frame and the looping win pulse of one drawing, for games whose
// symbols need more pictures than one.
FrameDesc symbolStill(const SlotTheme& theme, const std::string& svg, int symbol);
std::vector<FrameDesc> symbolPulse(const SlotTheme& theme, const std::string& svg, int symbol);

// One picture of a symbol that needs several: the stop frame `stillLabel` at
// rest and the stop frame `winLabel` whose looping child (class `pulseClass`,
// defined here) pulses from the still picture. dress, when set, changes every
// frame of both alike.
struct StillAndWin {
    FrameDesc still, win;
};
StillAndWin defineStillAndWin(const SlotTheme& theme, const std::string& svg, int symbol,
                              const std::string& pulseClass, const std::string& stillLabel,
                              const std::string& winLabel, const std::function<void(FrameDesc&)>& dress = {});

// Defines "<Game>Slot" with symbol s on frame s + 1. custom, when set, may
// define the animation class of a symbol itself and return true.
void defineSlotSymbols(const SlotTheme& theme, int symbolCount,
                       const std::function<bool(int symbol, const std::string& animClass)>& custom = {});
// The page places the elements the table set's placement names.
void defineSlotPage(const SlotTheme& theme, const GameTables& tables);
void defineSlotGamble(const SlotTheme& theme);
void defineSlotInfoPages(const SlotTheme& theme, const GameTables& tables);
// All of a game's slot art: its symbols (custom as for defineSlotSymbols),
// page, double-up panel and info pages.
void defineSlotGame(const SlotTheme& theme, const GameTables& tables,
                    const std::function<bool(int symbol, const std::string& animClass)>& custom = {});

}  // namespace vs::slotart
