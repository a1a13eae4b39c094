/*
 * Defines the two full-page information clips, the pay table and the game rules. Pays and their
 * field names are derived from makeLumarelTables(), while the symbol order and the rule texts,
 * with their free-game count, are written out by hand and must be kept in step with the tables.
 * addPays() lays out the pay columns for both the wide panels and the ordinary cells. Each page is
 * gathered in a single frame and then registered under its class name.
 */
#include <string>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/ArtKit.h"
#include "slots/engine/art/LineGeometry.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "slots/games/lumarel/art/LumarelArtParts.h"

namespace vs::lumarel_art {

using namespace artkit;

namespace {

// Ties the doubled pays to the "WITH WILD  x2" line of the legend, which is printed in the same
// colour.
const Color kDoubleColor = rgb(0x8dff6a);

// Builds the names by which the pays are found when the page is filled: symbol 9 with five in a
// row gives "slot_9_5_txt" and "slot_9_5_double_txt". A changed pattern has to be changed there as
// well.
std::string field(int symbol, int count, bool doubled) {
    return "slot_" + std::to_string(symbol) + "_" + std::to_string(count) + (doubled ? "_double_txt" : "_txt");
}

// The pay fields of one symbol, best count on top. Only counts that pay get a
// field; the page is filled with the pays of the current bet when shown, and
// starts with those of a bet of 1.
void addPays(FrameSpec& f, const GameTables& t, int s, double x, double centreY, double valueX, double valueW,
             bool withDouble) {
    // The paying counts are counted first because the height of the block is needed to centre it.
    int rows = 0;
    for (int n = 5; n >= 1; --n)
        if (t.payTable[s][n - 1] != 0) ++rows;
    constexpr double kRowH = 19;
    // Rows are 19 apart but 15 high, and the 2 shares out the spare 4. With four rows around 206
    // the first starts at 170 and the last ends at 242, so the middle is exactly 206.
    double y = centreY - rows * kRowH / 2 + 2;
    for (int n = 5; n >= 1; --n) {
        const int pay = t.payTable[s][n - 1];
        // Skipped before y moves on, so a count without a pay leaves no gap.
        if (pay == 0) continue;
        f.texts.push_back(label(std::to_string(n), x, y, 12, 15, style(11, kGold, TextAlign::Left)));
        f.texts.push_back(text(field(s, n, false), valueX, y, valueW, 15, style(10, kWhite, TextAlign::Right),
                               std::to_string(pay)));
        // In an ordinary cell the plain pays end at x + 104 and the doubled ones fill x + 106 to x
        // + 148, just inside the cell pitch of 155.
        if (withDouble)
            f.texts.push_back(text(field(s, n, true), valueX + valueW + 2, y, 42, 15,
                                   style(10, kDoubleColor, TextAlign::Right), std::to_string(2 * pay)));
        y += kRowH;
    }
}

void definePayTable() {
    const GameTables t = makeLumarelTables();
    FrameSpec f;
    f.art.push_back(art("lumarel/paytable_bg.svg", 0, 0, 640, 480));
    f.texts.push_back(label("PAY TABLE", 200, 10, 240, 29, style(22, kGold)));

    // The two special symbols get wide panels with their rules beside them.
    struct Special {
        int symbol;
        double x;
        const char* title;
        const char* rule;   // wraps inside its box
    };
    const Special specials[] = {
        {kWildSymbol, 10, "WILD", "SUBSTITUTES FOR ALL SYMBOLS EXCEPT BONUS AND DOUBLES THE WIN"},
        {kBonusSymbol, 325, "BONUS", "PAYS ANYWHERE, TIMES THE TOTAL BET. 3 OR MORE WIN 15 FREE GAMES"},
    };
    for (const Special& sp : specials) {
        // At 0.8 a symbol of 100 is 80 wide and ends at sp.x + 92, short of the counts that start
        // at sp.x + 102.
        f.children.push_back(child(symbolAnimClass(sp.symbol), "", sp.x + 12, 58, 0.8));
        addPays(f, t, sp.symbol, sp.x + 102, 98, sp.x + 114, 64, false);
        f.texts.push_back(label(sp.title, sp.x + 188, 60, 112, 17, style(14, kGold)));
        f.texts.push_back(label(sp.rule, sp.x + 188, 82, 112, 60, style(8.5, kPaleGold)));
    }

    // Ordinary symbols, best first, four to a row; the last cell explains the colours.
    const int order[] = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    int cell = 0;
    for (int s : order) {
        // The integer division gives the row and the remainder the column: cell 5, which holds
        // symbol 5, lands at x = 165, y = 262.
        const double x = 10 + 155 * (cell % 4), y = 156 + 106 * (cell / 4);
        f.children.push_back(child(symbolAnimClass(s), "", x + 3, y + 27, 0.46));
        addPays(f, t, s, x + 52, y + 50, x + 60, 44, true);
        ++cell;
    }
    // Column 3 of row 2 is cell 11, the first one free after the eleven symbols; one more symbol
    // in the order would land on the legend.
    const double lx = 10 + 155 * 3, ly = 156 + 106 * 2;
    f.texts.push_back(label("WINS IN CREDITS", lx, ly + 12, 150, 14, style(11, kGold)));
    f.texts.push_back(label("FOR THE BET PER LINE", lx, ly + 28, 150, 13, style(9, kPaleGold)));
    f.texts.push_back(label("LINE WIN", lx, ly + 52, 150, 15, style(12, kWhite)));
    f.texts.push_back(label("WITH WILD  x2", lx, ly + 72, 150, 15, style(12, kDoubleColor)));
    ClipRegistry::define(single("LumarelPayTable", f));
}

void defineInfo() {
    FrameSpec f;
    f.art.push_back(art("lumarel/info_bg.svg", 0, 0, 640, 480));
    f.texts.push_back(label("GAME RULES", 200, 10, 240, 29, style(22, kGold)));
    // The theme in LumarelArt.cpp carries the same texts, so a change in wording belongs in both
    // places.
    const char* rules[] = {
        "WILD STANDS IN FOR EVERY SYMBOL EXCEPT BONUS AND DOUBLES THE LINE WIN.",
        "LINE WINS PAY LEFT TO RIGHT ON PLAYED LINES, TIMES THE BET PER LINE.",
        "BONUS PAYS ANYWHERE ON THE REELS, TIMES THE TOTAL BET.",
        "3 OR MORE BONUS SYMBOLS WIN 15 FREE GAMES AT THE SAME LINES AND BET.",
        "ALL FREE GAME WINS PAY TRIPLE. FREE GAMES CAN BE WON AGAIN IN FREE GAMES.",
        "AFTER A WIN, DOUBLE UP: GUESS RED OR BLACK, UP TO 5 TIMES IN A ROW.",
        "A RIGHT GUESS DOUBLES THE WIN, A WRONG ONE LOSES IT. TAKE THE WIN ANY TIME.",
        "FOR AMUSEMENT ONLY: PLAY CREDITS HAVE NO CASH VALUE.",
    };
    // Eight rules at a pitch of 26 end at 261, above the heading at 283. A ninth would start at
    // 272 and run into it.
    double y = 64;
    for (const char* r : rules) {
        f.art.push_back(art("lumarel/win_sparkle.svg", 26, y + 1, 12, 12));
        f.texts.push_back(label(r, 44, y, 572, 15, style(11, kWhite, TextAlign::Left)));
        y += 26;
    }

    // The nine lines, small, over a miniature reel window.
    f.texts.push_back(label("PAY LINES", 200, 283, 240, 15, style(12, kGold)));
    for (int n = 1; n <= lines::kCount; ++n) {
        const bool top = n <= 5;
        // Five pictures go in the upper row and the rest below, set in by half the pitch of 122.
        // With nine lines the rows span 20 to 608 and 81 to 547, both centred on 314.
        const double x = top ? 20 + 122 * (n - 1) : 81 + 122 * (n - 6);
        const double y0 = top ? 300 : 386;
        f.art.push_back(art("lumarel/mini_grid.svg", x, y0, 100, 54));
        // Starts 2 further left and is 4 wider than the grid, so the line sticks out equally on
        // both sides.
        f.art.push_back(art("lumarel/mini_line_" + std::to_string(n) + ".svg", x - 2, y0, 104, 54));
        f.texts.push_back(label("LINE " + std::to_string(n), x, y0 + 57, 100, 13, style(9.5, kPaleGold)));
    }
    ClipRegistry::define(single("LumarelInfo", f));
}

}  // namespace

void defineInfoPages() {
    definePayTable();
    defineInfo();
}

}  // namespace vs::lumarel_art
