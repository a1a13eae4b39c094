#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/SlotPageArt.h"

namespace vs::slotart {

using namespace artkit;

namespace {

// The keys of every game, as the desktop build answers them.
struct KeyHelp {
    const char* keys;
    const char* does;
};
constexpr KeyHelp kKeyHelp[] = {
    {"0 - 9", "THE BUTTONS (HOLD 2 S: THE LONG PRESS)"},
    {"SPACE", "START / TAKE (HOLD: AUTO PLAY)"},
    {"ESC", "BACK TO THE LOBBY"},
    {"F11, ALT+ENTER", "FULL SCREEN"},
    {"M", "SOUND ON / OFF"},
};

// The keys in two lines under a title, across w from x.
void addKeyLines(const SlotTheme& th, FrameDesc& f, double x, double y, double w) {
    f.texts.push_back(label("KEYS", x, y + 7, 40, 15, style(11, th.accent, TextAlign::Left)));
    const std::size_t split = 2;
    std::string lines[2];
    for (std::size_t i = 0; i < std::size(kKeyHelp); ++i) {
        std::string& line = lines[i < split ? 0 : 1];
        if (!line.empty()) line += "   \u2022   ";
        line += std::string(kKeyHelp[i].keys) + "  " + kKeyHelp[i].does;
    }
    for (int l = 0; l < 2; ++l)
        f.texts.push_back(label(lines[l], x + 46, y + 15 * l, w - 46, 14, style(9.5, kWhite, TextAlign::Left)));
}

// The keys as a small table: the keys in one column, what they do beside.
void addKeyTable(const SlotTheme& th, FrameDesc& f, double x, double y, double w) {
    f.texts.push_back(label("KEYS", x, y, w, 14, style(11, th.accent)));
    double rowY = y + 20;
    for (const KeyHelp& k : kKeyHelp) {
        f.texts.push_back(label(k.keys, x, rowY, 104, 14, style(10, th.accent, TextAlign::Right)));
        f.texts.push_back(label(k.does, x + 112, rowY, w - 112, 14, style(10, kWhite, TextAlign::Left)));
        rowY += 16;
    }
}

bool hasRulesPage(const SlotTheme& th, const GameTables& t) {
    const auto& pages = t.infoPagesClass;
    return std::find(pages.begin(), pages.end(), th.game + "Info") != pages.end();
}

std::string field(int symbol, int count, bool doubled) {
    return "slot_" + std::to_string(symbol) + "_" + std::to_string(count) + (doubled ? "_double_txt" : "_txt");
}

// The pay fields of one symbol, best count on top. Only counts that pay get a
// field; the page is filled with the pays of the current bet when shown, and
// starts with those of a bet of 1.
void addPays(const SlotTheme& th, FrameDesc& f, const GameTables& t, int s, double x, double centreY, double valueX,
             double valueW, bool withDouble) {
    const auto& row = t.payTable[static_cast<std::size_t>(s)];
    if (th.singlePay) {
        f.texts.push_back(text("slot_" + std::to_string(s) + "_txt", valueX, centreY - 9, valueW, 19,
                               style(13, kWhite, TextAlign::Right), std::to_string(row[0])));
        return;
    }
    int rows = 0;
    for (int n = 5; n >= 1; --n)
        if (row[n - 1] != 0) ++rows;
    constexpr double kRowH = 19;
    // Two columns of six digits (the highest bet step) need the whole cell.
    const double valueSize = withDouble ? 9.5 : 10;
    double y = centreY - rows * kRowH / 2 + 2;
    for (int n = 5; n >= 1; --n) {
        const int pay = row[n - 1];
        if (pay == 0) continue;
        f.texts.push_back(label(std::to_string(n), x, y, 12, 15, style(11, th.accent, TextAlign::Left)));
        f.texts.push_back(text(field(s, n, false), valueX, y, valueW, 15,
                               style(valueSize, kWhite, TextAlign::Right), std::to_string(pay)));
        if (withDouble)
            f.texts.push_back(text(field(s, n, true), valueX + valueW + 2, y, valueW, 15,
                                   style(valueSize, th.doubled, TextAlign::Right), std::to_string(2 * pay)));
        y += kRowH;
    }
}

void definePayTable(const SlotTheme& th, const GameTables& t) {
    FrameDesc f;
    f.art.push_back(art(themeArt(th, "paytable_bg"), 0, 0, 640, 480));
    f.texts.push_back(label("PAY TABLE", 200, 10, 240, 29, style(22, th.accent)));

    // The special symbols get wide panels with their rules beside them.
    double sx = 10;
    for (const PaySpecial& sp : th.specials) {
        f.children.push_back(child(symbolAnimClass(th, sp.symbol), "", sx + 12, 58, 0.8));
        addPays(th, f, t, sp.symbol, sx + 102, 98, sx + 114, 64, false);
        // A symbol without pays leaves its column to the words.
        const auto& pays = t.payTable[static_cast<std::size_t>(sp.symbol)];
        const bool paysAny = std::any_of(pays.begin(), pays.end(), [](int p) { return p != 0; });
        const double wordsX = paysAny ? sx + 188 : sx + 104, wordsW = paysAny ? 112 : 190;
        f.texts.push_back(label(sp.title, wordsX, 60, wordsW, 17, style(14, th.accent)));
        f.texts.push_back(label(sp.rule, wordsX, 82, wordsW, 60, style(8.5, th.pale)));
        sx += 315;
    }

    // Ordinary symbols, best first, four to a row; the next cell explains the
    // colours. A legend that would stand alone on the last row becomes a strip
    // along the bottom and the rows above grow into its place (the game's
    // paytable_bg draws the cells so); a game without a rules page fills
    // that row with its keys instead.
    const int cells = static_cast<int>(th.payOrder.size()) + 1;
    const bool legendStrip = cells % 4 == 1 && hasRulesPage(th, t);
    constexpr double kStripY = 422;
    const int rows = legendStrip ? (cells - 1) / 4 : (cells + 3) / 4;
    const double rowH = legendStrip ? (kStripY - 6 - 156) / rows : std::min(106.0, 318.0 / rows);
    int cell = 0;
    for (int s : th.payOrder) {
        const double x = 10 + 155 * (cell % 4), y = 156 + rowH * (cell / 4);
        const bool two = th.doubleFields;
        f.children.push_back(child(symbolAnimClass(th, s), "", x + (two ? 1 : 3), y + rowH / 2 - 26, 0.46));
        // A single pay has the rest of the cell: six digits stay clear of a
        // wide symbol (the three-reel game's are 124 wide).
        const double valueX = th.singlePay ? x + 70 : x + (two ? 53 : 60);
        const double valueW = th.singlePay ? 70 : two ? 46 : 44;
        addPays(th, f, t, s, x + (two ? 46 : 52), y + rowH / 2 - 3, valueX, valueW, two);
        ++cell;
    }
    const double lx = 10 + 155 * (cell % 4), ly = 156 + rowH * (cell / 4);
    const TextStyle styles[] = {style(11, th.accent), style(9, th.pale), style(12, kWhite)};
    if (legendStrip) {
        // What the numbers are on the left half, the colours' meanings on the right.
        const auto has = [&th](std::size_t i) { return i < th.legend.size() && !th.legend[i].empty(); };
        if (has(0)) f.texts.push_back(label(th.legend[0], 10, kStripY + 8, 310, 14, styles[0]));
        if (has(1)) f.texts.push_back(label(th.legend[1], 10, kStripY + 25, 310, 13, styles[1]));
        const bool two = !th.legendDouble.empty();
        if (has(2)) f.texts.push_back(label(th.legend[2], 320, kStripY + 16, two ? 155 : 310, 15, styles[2]));
        if (two) f.texts.push_back(label(th.legendDouble, 475, kStripY + 16, 155, 15, style(12, th.doubled)));
    } else {
        const double offsets[] = {12, 28, 52};
        const double heights[] = {14, 13, 15};
        for (std::size_t i = 0; i < th.legend.size() && i < 3; ++i)
            if (!th.legend[i].empty())
                f.texts.push_back(label(th.legend[i], lx, ly + offsets[i], 150, heights[i], styles[i]));
        if (!th.legendDouble.empty())
            f.texts.push_back(label(th.legendDouble, lx, ly + 72, 150, 15, style(12, th.doubled)));
    }
    for (const TextDesc& words : th.payTableTexts) f.texts.push_back(words);
    // A game whose pay table is its only page tells its keys in the cells
    // that follow the legend.
    if (!hasRulesPage(th, t) && cell % 4 != 3) addKeyTable(th, f, lx + 160, ly + 2, 620 - lx - 160);
    ClipRegistry::define(single(th.game + "PayTable", f));
}

void defineInfo(const SlotTheme& th, const GameTables& t) {
    FrameDesc f;
    f.art.push_back(art(themeArt(th, "info_bg"), 0, 0, 640, 480));
    f.texts.push_back(label("GAME RULES", 200, 10, 240, 29, style(22, th.accent)));
    // The rules share the panel with the keys below them. A game whose lines
    // stand in one row gives the rules the room of the second (its info_bg
    // draws the panel taller) and shows its lines larger.
    const int count = static_cast<int>(t.payLines.size());
    const bool oneRow = count <= 5;
    const double kRulesTop = 64, kKeysTop = oneRow ? 316 : 240, linesTop = oneRow ? 368 : 283;
    const double step = th.rules.empty() ? 0 : std::min(oneRow ? 30.0 : 26.0, (kKeysTop - kRulesTop) / th.rules.size());
    double y = kRulesTop + (oneRow ? 4 : 0);
    for (const std::string& r : th.rules) {
        f.art.push_back(art(themeArt(th, "win_sparkle"), 26, y + 1, 12, 12));
        f.texts.push_back(label(r, 44, y, 572, 15, style(11, kWhite, TextAlign::Left)));
        y += step;
    }
    addKeyLines(th, f, 26, kKeysTop, 590);

    // The lines, small, over a miniature reel window: five to a row.
    f.texts.push_back(label("PAY LINES", 200, linesTop, 240, 15, style(12, th.accent)));
    const double scale = oneRow ? 1.1 : 1.0, gridW = 100 * scale, gridH = 54 * scale, pitch = 122;
    for (int n = 1; n <= count; ++n) {
        const int rowIndex = (n - 1) / 5;
        const int inRow = std::min(5, count - 5 * rowIndex);
        const double centre = 320 + pitch * (((n - 1) % 5) - (inRow - 1) / 2.0);
        const double x = centre - gridW / 2;
        const double y0 = linesTop + 17 + 86 * rowIndex;
        f.art.push_back(art(themeArt(th, "mini_grid"), x, y0, gridW, gridH));
        // The lines keep the colours of the reels' line markers in every theme.
        f.art.push_back(art("slots/mini_line_" + std::to_string(n) + ".svg", x - 2 * scale, y0, gridW + 4 * scale, gridH));
        f.texts.push_back(label("LINE " + std::to_string(n), x, y0 + gridH + 3, gridW, 13, style(9.5, th.pale)));
    }
    ClipRegistry::define(single(th.game + "Info", f));
}

// The last rounds: ten entries, newest first down the left column and on down
// the right, each a small reel window (its symbols are put in when the page
// is shown) beside the round's time, bet and win.
void defineLastGames(const SlotTheme& th, const GameTables& t) {
    constexpr double kEntryW = 300, kEntryH = 80, kCellH = 22;
    const double cellW = std::round(kCellH * t.slotWidth / t.slotHeight);
    const double screenW = cellW * t.reels, screenH = kCellH * 3;

    FrameDesc window;
    window.rects.push_back(rect(0, 0, screenW, screenH, rgb(0x000000, 150), 3));
    ClipRegistry::define(single(t.lastGamesClass() + "Screen", window));

    FrameDesc e;
    e.rects.push_back(rect(0, 0, kEntryW, kEntryH, rgb(0xffffff, 24), 8));
    e.texts.push_back(text("number_txt", 4, 5, 16, 14, style(10, th.accent, TextAlign::Left)));
    e.children.push_back(child(t.lastGamesClass() + "Screen", "screen_mc", 22, 7));
    const double tx = 22 + screenW + 10, tw = kEntryW - tx - 6;
    e.texts.push_back(text("time_txt", tx, 5, tw, 15, style(11, kWhite, TextAlign::Left)));
    e.texts.push_back(text("clock_txt", tx, 20, tw, 11, style(8, th.pale, TextAlign::Left, false)));
    e.texts.push_back(text("bet_txt", tx, 33, tw, 14, style(10, th.pale, TextAlign::Left)));
    e.texts.push_back(text("win_txt", tx, 47, tw, 16, style(12.5, th.accent, TextAlign::Left)));
    e.texts.push_back(text("info_txt", tx, 64, tw, 12, style(8.5, th.pale, TextAlign::Left)));
    ClipRegistry::define(single(t.lastGamesClass() + "Entry", e));

    // One dark field under the entries, opaque over the pay table's cell
    // frames that its drawing carries (a frame's own rectangles lie under its
    // drawings).
    FrameDesc field;
    field.rects.push_back(rect(0, 0, 620, 428, rgb(0x0b0910), 12));
    ClipRegistry::define(single(t.lastGamesClass() + "Field", field));

    FrameDesc f;
    f.art.push_back(art(themeArt(th, "paytable_bg"), 0, 0, 640, 480));
    f.children.push_back(child(t.lastGamesClass() + "Field", "", 10, 45));
    f.texts.push_back(label("LAST 10 GAMES", 200, 10, 240, 29, style(22, th.accent)));
    f.texts.push_back(text("empty_txt", 120, 220, 400, 24, style(16, th.pale)));
    for (int i = 0; i < 10; ++i)
        f.children.push_back(
            child(t.lastGamesClass() + "Entry", "game_" + std::to_string(i), 16 + 308 * (i / 5), 48 + 85 * (i % 5)));
    ClipRegistry::define(single(t.lastGamesClass(), f));
}

}  // namespace

void defineSlotInfoPages(const SlotTheme& theme, const GameTables& tables) {
    definePayTable(theme, tables);
    if (hasRulesPage(theme, tables)) defineInfo(theme, tables);
    defineLastGames(theme, tables);
}

}  // namespace vs::slotart
