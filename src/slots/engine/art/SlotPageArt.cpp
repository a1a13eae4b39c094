/*
 * Builds a slot game's main page from a theme and its table set and registers the parts as clip
 * classes. The bars, the bonus messages and any recoloured reels or message bar are defined first,
 * then the page places them as children by class name. Those names come from the theme's game
 * name, so the defining and the placing code must build them alike. The order in which children
 * are pushed is the drawing order, and the theme's extras are slipped in between at fixed points.
 * The small functions at the end fill a theme or turn it into drawing paths and class names.
 */
#include "slots/engine/art/SlotPageArt.h"

#include <cstdio>

#include "platform/display/ClipRegistry.h"

namespace vs::slotart {

using namespace artkit;

namespace {

// The console drawing is 110 high, so from 370 it ends at the page's bottom edge, 480.
constexpr double kConsoleY = 370;

// Bottom console: its boxes are drawn in the SVG, the captions printed here;
// the values are page fields so that the engine finds them.
struct Box {
    const char* caption;
    double x, w;
};
// The order counts: defineBars knows the credits box as entry 0 and the two line boxes as entries
// 2 and 3.
constexpr Box kBoxes[] = {{"CREDITS", 10, 140}, {"DENOM", 156, 70}, {"BET/LINE", 232, 70},
                          {"LINES", 308, 54},   {"TOTAL BET", 368, 78}, {"WIN", 452, 178}};

// Positions here are local to each bar. A caption at y 53 of the console lands at 370 + 53 = 423
// on the page and ends at 435, just above the values that defineGamePage puts at 439.
void defineBars(const SlotTheme& th, const PagePlacement& placed) {
    FrameDesc top;
    top.art.push_back(art(themeArt(th, "top_bar"), 0, 0, 640, 70));
    top.art.push_back(art(themeArt(th, "logo_plate"), th.logoX, 4, th.logoW, 56));
    top.texts.push_back(label(th.title, th.logoX, 12, th.logoW, 38, style(31, th.accent)));
    top.texts.push_back(label(th.leftTitle, 12, 15, 104, 16, style(13, th.accent)));
    top.texts.push_back(label(th.leftSub, 12, 33, 104, 13, style(9.5, th.pale)));
    top.texts.push_back(label(th.rightTitle, 524, 15, 104, 16, style(13, th.accent)));
    top.texts.push_back(label(th.rightSub, 524, 33, 104, 13, style(9.5, th.pale)));
    ClipRegistry::define(single(th.game + "TopBar", top));

    FrameDesc console;
    console.art.push_back(art(themeArt(th, "console"), 0, 0, 640, 110));
    for (const Box& b : kBoxes) {
        // Leaves out the captions of BET/LINE and LINES under the same flag that makes
        // defineGamePage leave out their values.
        if (!placed.lineTexts && (&b == &kBoxes[2] || &b == &kBoxes[3])) continue;
        const bool left = &b == &kBoxes[0];   // the credits caption leaves room for the currency sign
        console.texts.push_back(label(b.caption, b.x + (left ? 8 : 0), 53, left ? 100 : b.w, 12,
                                      style(9.5, th.accent, left ? TextAlign::Left : TextAlign::Center)));
    }
    ClipRegistry::define(single(th.game + "Console", console));
}

// The inner clip carries the three messages as stop frames, and the outer one lays it as
// "message_mc" over the panel drawing, which therefore stays the same whichever frame is shown.
void defineBonusMessages(const SlotTheme& th) {
    ClipClass inner{th.game + "BonusMessageInner", {}, false};
    const TextStyle big = style(38, th.accent), mid = style(18, kWhite), small = style(15, th.pale);
    FrameDesc won;
    won.stop = true;
    won.texts.push_back(label(th.won.top, 0, 42, 416, 19, small));
    won.texts.push_back(label(th.won.big, 0, 80, 416, 48, big));
    if (!th.won.sub.empty()) won.texts.push_back(label(th.won.sub, 0, 150, 416, 23, mid));
    FrameDesc total;
    total.stop = true;
    total.texts.push_back(label(th.totalTitle, 0, 46, 416, 23, mid));
    total.texts.push_back(text("win_txt", 0, 84, 416, 56, style(44, th.accent)));
    total.texts.push_back(label("CREDITS", 0, 156, 416, 19, small));
    FrameDesc more;
    more.stop = true;
    more.texts.push_back(label(th.more.top, 0, 42, 416, 19, small));
    more.texts.push_back(label(th.more.big, 0, 84, 416, 40, style(30, th.accent)));
    if (!th.more.sub.empty()) more.texts.push_back(label(th.more.sub, 0, 150, 416, 23, mid));
    FrameDesc* frames[] = {&won, &total, &more};
    // The theme's hook must run before the loop below, which copies the frames into the clip; a
    // later change to won, total or more would be lost.
    if (th.bonusMessageExtras)
        for (int i = 0; i < 3; ++i) th.bonusMessageExtras(i, *frames[i]);
    for (FrameDesc* f : frames) inner.frames.push_back(*f);
    ClipRegistry::define(inner);

    FrameDesc panel;
    panel.art.push_back(art(themeArt(th, "bonus_panel"), 0, 0, 420, 240));
    panel.children.push_back(child(inner.name, "message_mc"));
    ClipRegistry::define(single(th.game + "BonusMessage", panel));

    FrameDesc banner;
    banner.art.push_back(art(themeArt(th, "banner"), 0, 0, 170, 40));
    banner.texts.push_back(label(th.bannerWords, 10, 10, 150, 19, style(15, kWhite)));
    ClipRegistry::define(single(th.game + "BonusBanner", banner));
}

// Keeps the order of the theme's list, so of two extras on one layer the later lies on top.
void addExtras(const SlotTheme& th, Layer layer, FrameDesc& f) {
    for (const PageExtra& e : th.pageExtras)
        if (e.layer == layer) f.children.push_back(e.child);
}

bool sameColor(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A theme that names its own reels class gets that name back whatever its reelGap says, and
// defineThemedShared then defines nothing for it. With the shared class and another gap colour, a
// game "Fervelo" gets "FerveloReels".
std::string reelsClassOf(const SlotTheme& th) {
    if (th.reelsClass != "SlotsReels" || sameColor(th.reelGap, kSlotGapColor)) return th.reelsClass;
    return th.game + "Reels";
}

std::string messageClassOf(const SlotTheme& th) {
    return sameColor(th.messageFace, kSlotMessageFace) ? "SlotMessage" : th.game + "Message";
}

// A class is defined here just when the name differs from the theme's or the shared one, so the
// shared clips are not defined again.
void defineThemedShared(const SlotTheme& th) {
    if (reelsClassOf(th) != th.reelsClass) defineSlotReels(reelsClassOf(th), th.reelGap);
    if (messageClassOf(th) != "SlotMessage") defineSlotMessage(messageClassOf(th), th.messageFace);
}

void defineGamePage(const SlotTheme& th, const PagePlacement& placed) {
    const std::string page = th.game + "Game";
    FrameDesc f;
    f.art.push_back(art(themeArt(th, "page_bg"), 0, 0, 640, 480));
    addExtras(th, Layer::Background, f);

    f.children.push_back(child(reelsClassOf(th), "slots_mc", th.reelX, th.reelY));
    f.children.push_back(child("LinesLayer", "lines_win_mc", th.reelX, th.reelY));
    if (placed.lineBetMarkers) f.children.push_back(child("LinesBetLayer", "lines_bet_mc", th.reelX, th.reelY));
    addExtras(th, Layer::AboveReels, f);
    // Opaque bars over the symbols that wait above and below the window.
    f.children.push_back(child(th.game + "TopBar", "top_bar_mc", 0, 0));
    f.children.push_back(child(th.game + "Console", "console_mc", 0, kConsoleY));

    // 370 + 69 = 439, the top of the 23 high value fields.
    const double valueY = kConsoleY + 69;
    const TextStyle value = style(18, kWhite);
    f.children.push_back(placedText(page, text("credits_txt", 14, valueY, 132, 23, value)));
    f.children.push_back(placedText(page, text("denomination_txt", 158, valueY, 44, 23, value)));
    if (placed.lineTexts) {
        f.children.push_back(placedText(page, text("bet_line_txt", 234, valueY, 66, 23, value)));
        f.children.push_back(placedText(page, text("lines_bet_txt", 310, valueY, 50, 23, value)));
    }
    f.children.push_back(placedText(page, text("total_bet_txt", 370, valueY, 74, 23, value)));
    // This field is 19 high, so starting 2 lower gives it the same middle as its 23 high
    // neighbours: 441 + 9.5 = 439 + 11.5.
    f.children.push_back(placedText(page, text("win_txt", 456, valueY + 2, 170, 19, style(14, th.accent))));
    f.children.push_back(
        placedText(page, text("win_action_type_txt", 14, kConsoleY + 13, 132, 13, style(10, th.accent))));
    f.children.push_back(
        placedText(page, text("win_action_paid_txt", 14, kConsoleY + 25, 132, 19, style(15, kWhite))));

    f.children.push_back(child("CurrencySign", "currency_mc", 104, kConsoleY + 52));
    f.children.push_back(child("DenominationBtn", "denomination_btn", 202, kConsoleY + 71));
    // The badge is placed either here or after the message bar below, under the same name, so the
    // page has one "auto_mc" in both cases.
    if (!th.autoInMessageBar) f.children.push_back(child("AutoPlayBadge", "auto_mc", th.autoX, th.autoY));

    // These classes are defined under the same flag in defineSlotPage; the two tests must change
    // together.
    if (placed.bonusMessages) f.children.push_back(child(th.game + "BonusBanner", "red_bonus_message_mc", 462, 12));
    addExtras(th, Layer::AboveConsole, f);
    f.children.push_back(child("GambleLayer", "gamble_layer_mc", 0, 0));
    if (placed.bonusMessages) f.children.push_back(child(th.game + "BonusMessage", "main_bonus_message_mc", 110, 100));
    addExtras(th, Layer::AboveBonus, f);
    f.children.push_back(child(messageClassOf(th), "message_mc", 156, kConsoleY + 10));
    if (th.autoInMessageBar) {
        // The bar's texts under auto play are short and centred: its right
        // end stays free for the badge.
        constexpr double kScale = 0.7, kBarRight = 156 + 474;
        // Pushed after the message so that it lies over the bar. The sums take the badge as 104 x
        // 38 and the bar as 34 high: x is 630 - 72.8 - 5 = 552.2, and y is 380 + (34 - 26.6) / 2 =
        // 383.7.
        f.children.push_back(
            child("AutoPlayBadge", "auto_mc", kBarRight - 104 * kScale - 5, kConsoleY + 10 + (34 - 38 * kScale) / 2, kScale));
    }
    // Comes last so that it covers the whole page, message bar and badge included.
    f.children.push_back(child("PayTableLayer", "pay_table_layer_mc", 0, 0));
    ClipRegistry::define(single(page, f));
}

}  // namespace

// Replaces the specials, pay order and legend already in the theme, so a game's own changes to
// them belong after this call.
void wildDoublesPayTable(SlotTheme& th, int wildSlot, int bonusSlot, int freeGames) {
    th.specials = {
        {wildSlot, "WILD", "SUBSTITUTES FOR ALL SYMBOLS EXCEPT BONUS AND DOUBLES THE WIN"},
        {bonusSlot, "BONUS",
         "PAYS ANYWHERE, TIMES THE TOTAL BET. 3 OR MORE WIN " + std::to_string(freeGames) + " FREE GAMES"},
    };
    th.payOrder.clear();
    // Takes every slot below the wild as a line symbol, highest first: a wildSlot of 8 gives 7
    // down to 0. The bonus slot must therefore lie above the wild, or it would be listed here as
    // well.
    for (int s = wildSlot - 1; s >= 0; --s) th.payOrder.push_back(s);
    th.doubleFields = true;
    th.legend = {"WINS IN CREDITS", "FOR THE BET PER LINE", "LINE WIN"};
    th.legendDouble = "WITH WILD  x2";
}

SlotTheme baseTheme(const std::string& game, const std::string& dir) {
    SlotTheme th;
    th.game = game;
    th.dir = dir;
    th.title = artbuild::capitals(game);
    return th;
}

std::string themeArt(const SlotTheme& theme, const std::string& name) { return theme.dir + "/" + name + ".svg"; }

// Pads to two digits, so symbol 7 gives "sym_07". The 16 characters hold the prefix, the longest
// int with its sign and the closing zero.
std::string symbolArt(const SlotTheme& theme, int symbol) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "sym_%02d", symbol);
    return themeArt(theme, buf);
}

// The number is not padded here, unlike in symbolArt: symbol 7 of "Fervelo" is
// "FerveloSymbolAnim7".
std::string symbolAnimClass(const SlotTheme& theme, int symbol) {
    return theme.game + "SymbolAnim" + std::to_string(symbol);
}

void defineSlotPage(const SlotTheme& theme, const GameTables& tables) {
    defineThemedShared(theme);
    defineBars(theme, tables.placed);
    if (tables.placed.bonusMessages) defineBonusMessages(theme);
    defineGamePage(theme, tables.placed);
}

}  // namespace vs::slotart
