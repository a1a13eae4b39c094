/*
 * Assembles the main game page from named layers, where a later child covers an earlier one: reels
 * and line layers lie low, bars hide what scrolls past the window, and overlays come last. The
 * bars and the bonus messages are registered as classes of their own first, then placed on the
 * page by class name. The instance names given there are the handles for running code, so they
 * must not change on this side alone.
 */
#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/ArtKit.h"
#include "slots/games/lumarel/art/LumarelArtParts.h"

namespace vs::lumarel_art {

using namespace artkit;

namespace {

constexpr double kReelX = 42, kReelY = 70;   // the reel window; the bars cover all above and below it
// The window starts at 70 and holds three rows of 100, so it ends at 370; the console's 110 then
// reach the page bottom at 480.
constexpr double kConsoleY = 370;

// Bottom console: its boxes are drawn in the SVG, the captions printed here;
// the values are page fields so that the engine finds them.
struct Box {
    const char* caption;
    double x, w;
};
// Positions are relative to the console. The value fields in defineGamePage() repeat them by hand
// with a small inset, as with DENOM at 156 and its value at 158, so a box that moves needs its
// field moved too.
constexpr Box kBoxes[] = {{"CREDITS", 10, 140}, {"DENOM", 156, 70}, {"BET/LINE", 232, 70},
                          {"LINES", 308, 54},   {"TOTAL BET", 368, 78}, {"WIN", 452, 178}};

void defineBars() {
    FrameSpec top;
    top.art.push_back(art("lumarel/top_bar.svg", 0, 0, 640, 70));
    top.art.push_back(art("lumarel/logo_plate.svg", 180, 4, 280, 56));
    top.texts.push_back(label("LUMAREL", 180, 12, 280, 38, style(31, kGold)));
    top.texts.push_back(label("WILD", 12, 15, 104, 16, style(13, kGold)));
    top.texts.push_back(label("PAYS DOUBLE", 12, 33, 104, 13, style(9.5, kPaleGold)));
    top.texts.push_back(label("FREE GAMES", 524, 15, 104, 16, style(13, kGold)));
    top.texts.push_back(label("PAY TRIPLE", 524, 33, 104, 13, style(9.5, kPaleGold)));
    ClipRegistry::define(single("LumarelTopBar", top));

    FrameSpec console;
    console.art.push_back(art("lumarel/console.svg", 0, 0, 640, 110));
    for (const Box& b : kBoxes) {
        // Comparing addresses picks out the first box; this works because b is a reference into
        // the array, where a copy would never match.
        const bool left = &b == &kBoxes[0];   // the credits caption leaves room for the currency sign
        console.texts.push_back(label(b.caption, b.x + (left ? 8 : 0), 53, left ? 100 : b.w, 12,
                                      style(9.5, kGold, left ? TextAlign::Left : TextAlign::Center)));
    }
    ClipRegistry::define(single("LumarelConsole", console));
}

void defineBonusMessages() {
    // The frames are award, total and retrigger, in that order. They carry no labels and can be
    // reached only by number, so a new one belongs at the end.
    ClipClass inner{"LumarelBonusMessageInner", {}, false};
    const TextStyle big = style(38, kGold), mid = style(18, kWhite), small = style(15, kPaleGold);
    FrameSpec won;
    won.stop = true;
    won.texts.push_back(label("CONGRATULATIONS!", 0, 42, 416, 19, small));
    won.texts.push_back(label("15 FREE GAMES", 0, 80, 416, 48, big));
    won.texts.push_back(label("ALL WINS PAY x3", 0, 150, 416, 23, mid));
    inner.frames.push_back(won);
    FrameSpec total;
    total.stop = true;
    total.texts.push_back(label("FREE GAMES TOTAL WIN", 0, 46, 416, 23, mid));
    // A named field instead of a label, because the total is known only at run time. The page has
    // a win_txt as well; the parent clip tells them apart.
    total.texts.push_back(text("win_txt", 0, 84, 416, 56, style(44, kGold)));
    total.texts.push_back(label("CREDITS", 0, 156, 416, 19, small));
    inner.frames.push_back(total);
    FrameSpec more;
    more.stop = true;
    more.texts.push_back(label("RETRIGGER!", 0, 42, 416, 19, small));
    more.texts.push_back(label("15 MORE FREE GAMES", 0, 84, 416, 40, style(30, kGold)));
    more.texts.push_back(label("ALL WINS PAY x3", 0, 150, 416, 23, mid));
    inner.frames.push_back(more);
    ClipRegistry::define(inner);

    FrameSpec panel;
    panel.art.push_back(art("lumarel/bonus_panel.svg", 0, 0, 420, 240));
    panel.children.push_back(child("LumarelBonusMessageInner", "message_mc"));
    ClipRegistry::define(single("LumarelBonusMessage", panel));

    FrameSpec banner;
    banner.art.push_back(art("lumarel/banner.svg", 0, 0, 170, 40));
    banner.texts.push_back(label("FREE GAMES", 10, 10, 150, 19, style(15, kWhite)));
    ClipRegistry::define(single("LumarelBonusBanner", banner));
}

void defineGamePage() {
    const std::string page = "LumarelGame";
    FrameSpec f;
    f.art.push_back(art("lumarel/page_bg.svg", 0, 0, 640, 480));

    // Reels and both line layers share one origin, so that the lines fall on the symbols they
    // cross.
    f.children.push_back(child("SlotsReels", "slots_mc", kReelX, kReelY));
    f.children.push_back(child("LinesLayer", "lines_win_mc", kReelX, kReelY));
    f.children.push_back(child("LinesBetLayer", "lines_bet_mc", kReelX, kReelY));
    // Opaque bars over the symbols that wait above and below the window.
    f.children.push_back(child("LumarelTopBar", "top_bar_mc", 0, 0));
    f.children.push_back(child("LumarelConsole", "console_mc", 0, kConsoleY));

    // The captions end at 53 + 12 = 65 below the console's top, which leaves 4 between them and
    // the values.
    const double valueY = kConsoleY + 69;
    const TextStyle value = style(18, kWhite);
    f.children.push_back(placedText(page, text("credits_txt", 14, valueY, 132, 23, value)));
    f.children.push_back(placedText(page, text("denomination_txt", 158, valueY, 44, 23, value)));
    f.children.push_back(placedText(page, text("bet_line_txt", 234, valueY, 66, 23, value)));
    f.children.push_back(placedText(page, text("lines_bet_txt", 310, valueY, 50, 23, value)));
    f.children.push_back(placedText(page, text("total_bet_txt", 370, valueY, 74, 23, value)));
    // Smaller than its neighbours: 19 high instead of 23, and lowered by 2 so that it has the same
    // vertical centre.
    f.children.push_back(placedText(page, text("win_txt", 456, valueY + 2, 170, 19, style(14, kGold))));
    f.children.push_back(placedText(page, text("win_action_type_txt", 14, kConsoleY + 13, 132, 13, style(10, kGold))));
    f.children.push_back(placedText(page, text("win_action_paid_txt", 14, kConsoleY + 25, 132, 19, style(15, kWhite))));

    f.children.push_back(child("CurrencySign", "currency_mc", 104, kConsoleY + 52));
    f.children.push_back(child("DenominationBtn", "denomination_btn", 202, kConsoleY + 71));
    f.children.push_back(child("AutoPlayBadge", "auto_mc", 24, 20));

    // Placed after the top bar because it lies over that bar's "FREE GAMES" and "PAY TRIPLE" texts
    // while it is visible.
    f.children.push_back(child("LumarelBonusBanner", "red_bonus_message_mc", 462, 12));
    f.children.push_back(child("GambleLayer", "gamble_layer_mc", 0, 0));
    // A panel of 420 by 240 at this spot is centred on the page width of 640 and in the reel
    // window between 70 and 370.
    f.children.push_back(child("LumarelBonusMessage", "main_bonus_message_mc", 110, 100));
    f.children.push_back(child("SlotMessage", "message_mc", 156, kConsoleY + 10));
    // Last in the list, so that an open pay table covers the reels, the console and any message.
    f.children.push_back(child("PayTableLayer", "pay_table_layer_mc", 0, 0));
    ClipRegistry::define(single(page, f));
}

}  // namespace

void definePage() {
    defineBars();
    defineBonusMessages();
    defineGamePage();
}

}  // namespace vs::lumarel_art
