/*
 * Assembles the look of the Dukarim game: a theme of colours, captions and rule texts, plus one
 * extra clip that shows the bonus total. The theme names that clip as a page extra, and the
 * registration defines it before handing theme and tables to the shared slot page builder. The
 * instance names given here are the ones DukarimGame looks up when its page is built, so both
 * sides must change together.
 */
#include "slots/games/dukarim/art/DukarimArt.h"

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/SlotPageArt.h"
#include "slots/games/dukarim/DukarimTables.h"

namespace vs {

using namespace artkit;

namespace {

constexpr Color kAmber = rgb(0xffc84a);
constexpr Color kSand = rgb(0xffe8b8);

// The running bonus total over the left caption while free games play.
void defineBonusTotal() {
    FrameDesc f;
    f.art.push_back(art("dukarim/bonus_total.svg", 0, 0, 110, 48));
    f.texts.push_back(label("BONUS WIN", 4, 6, 102, 12, style(9.5, kSand)));
    // DukarimGame finds this field by the name win_txt and writes the running win into it; it
    // starts without a text of its own.
    f.texts.push_back(text("win_txt", 4, 19, 102, 24, style(19, kAmber)));
    ClipRegistry::define(single("DukarimBonusTotal", f));
}

slotart::SlotTheme dukarimTheme() {
    slotart::SlotTheme th = slotart::baseTheme("Dukarim", "dukarim");
    th.accent = kAmber;
    th.pale = kSand;
    th.reelGap = rgb(0x1c5a5e);
    th.messageFace = rgb(0x0e3538);
    th.leftTitle = "FREE GAMES";
    th.leftSub = "ALL WINS x3";
    // The bonus total stands over the left caption in free games, and the
    // banner over the right one: the AUTO badge goes to the message bar.
    th.autoInMessageBar = true;
    th.rightTitle = "WILD";
    th.rightSub = "PAYS DOUBLE";
    // The 15 and x3 in these captions are plain text, while the pay table below takes its free
    // games from the tables. A change to the tables must be repeated here and in the rules.
    th.won = {"THE SUN RISES!", "15 FREE GAMES", "ALL WINS PAY x3"};
    th.more = {"MORE TREASURE!", "15 MORE FREE GAMES", "ALL WINS PAY x3"};
    th.totalTitle = "TREASURE COLLECTED";
    th.bannerWords = "FREE GAMES";
    // Placed at 9, 8, the 110 by 48 panel covers x 9 to 119 and y 8 to 56.
    th.pageExtras.push_back({slotart::Layer::AboveConsole, child("DukarimBonusTotal", "win_bonus_message_mc", 9, 8)});
    const GameTables t = makeDukarimTables();
    slotart::wildDoublesPayTable(th, t.wildSlotIndex, t.bonusSlotIndex, t.freeGames);
    th.rules = {
        "THE CRESCENT WILD STANDS IN FOR ALL BUT THE BONUS AND DOUBLES THE WIN.",
        "LINE WINS PAY LEFT TO RIGHT ON PLAYED LINES, TIMES THE BET PER LINE.",
        "THE SUN BONUS PAYS ANYWHERE ON THE REELS, TIMES THE TOTAL BET.",
        "3 OR MORE SUN BONUS SYMBOLS WIN 15 FREE GAMES AT THE SAME LINES AND BET.",
        "ALL FREE GAME WINS PAY TRIPLE; THE BONUS WIN PANEL KEEPS THE RUNNING TOTAL.",
        "AFTER A WIN, DOUBLE UP: GUESS RED OR BLACK, UP TO 5 TIMES IN A ROW.",
        "A RIGHT GUESS DOUBLES THE WIN, A WRONG ONE LOSES IT. TAKE THE WIN ANY TIME.",
        "FOR AMUSEMENT ONLY: PLAY CREDITS HAVE NO CASH VALUE.",
    };
    // Card ranks and captions: the rasteriser drops SVG text.
    th.symbolWords = [](int s, FrameDesc& f) {
        // Symbols 0 to 3 index this array directly, so 2 gives Q. The two-character 10 gets size
        // 34 instead of 40 to fit the same 80-wide box.
        static const char* ranks[] = {"10", "J", "Q", "K"};
        if (s <= 3) f.texts.push_back(label(ranks[s], 10, 26, 80, 46, style(s == 0 ? 34 : 40, kWhite)));
        if (s == 11) f.texts.push_back(label("WILD", 10, 66, 80, 21, style(17, kWhite)));
        if (s == 12) f.texts.push_back(label("BONUS", 8, 66, 84, 20, style(15, kWhite)));
    };
    return th;
}

}  // namespace

void registerDukarimArt() {
    const slotart::SlotTheme th = dukarimTheme();
    const GameTables t = makeDukarimTables();
    defineBonusTotal();
    slotart::defineSlotGame(th, t);
}

}  // namespace vs
