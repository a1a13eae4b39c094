#include "slots/games/lumarel/art/LumarelArt.h"

#include "slots/engine/art/SlotPageArt.h"
#include "slots/games/lumarel/LumarelTables.h"

namespace vs {

using namespace artkit;

namespace {

slotart::SlotTheme lumarelTheme() {
    slotart::SlotTheme th = slotart::baseTheme("Lumarel", "lumarel");
    th.leftTitle = "WILD";
    th.leftSub = "PAYS DOUBLE";
    th.rightTitle = "FREE GAMES";
    th.rightSub = "PAY TRIPLE";
    th.won = {"CONGRATULATIONS!", "15 FREE GAMES", "ALL WINS PAY x3"};
    th.more = {"RETRIGGER!", "15 MORE FREE GAMES", "ALL WINS PAY x3"};
    const GameTables t = makeLumarelTables();
    slotart::wildDoublesPayTable(th, t.wildSlotIndex, t.bonusSlotIndex, t.freeGames);
    th.rules = {
        "WILD STANDS IN FOR EVERY SYMBOL EXCEPT BONUS AND DOUBLES THE LINE WIN.",
        "LINE WINS PAY LEFT TO RIGHT ON PLAYED LINES, TIMES THE BET PER LINE.",
        "BONUS PAYS ANYWHERE ON THE REELS, TIMES THE TOTAL BET.",
        "3 OR MORE BONUS SYMBOLS WIN 15 FREE GAMES AT THE SAME LINES AND BET.",
        "ALL FREE GAME WINS PAY TRIPLE. FREE GAMES CAN BE WON AGAIN IN FREE GAMES.",
        "AFTER A WIN, DOUBLE UP: GUESS RED OR BLACK, UP TO 5 TIMES IN A ROW.",
        "A RIGHT GUESS DOUBLES THE WIN, A WRONG ONE LOSES IT. TAKE THE WIN ANY TIME.",
        "FOR AMUSEMENT ONLY: PLAY CREDITS HAVE NO CASH VALUE.",
    };
    // The words some symbols carry; text stays out of the SVGs because the
    // rasteriser drops it. Those drawings are shrunk about the cell's centre
    // so that the win pulse keeps them inside the win frame; the words are
    // laid out on the unshrunk drawing and shrink with it.
    th.symbolWords = [](int s, FrameDesc& f) {
        auto word = [&f](const char* w, double k, double x, double y, double width, double h, TextStyle st) {
            auto at = [k](double v) { return 50 + (v - 50) * k; };
            st.size *= k;
            f.texts.push_back(label(w, at(x), at(y), width * k, h * k, st));
        };
        if (s == 7) word("BAR", 0.93, 14, 38, 72, 28, style(25, kGold));
        if (s == 11) word("WILD", 0.90, 10, 66, 80, 21, style(17, kWhite));
        if (s == 12) word("BONUS", 0.92, 8, 65, 84, 20, style(15, kWhite));
    };
    return th;
}

}  // namespace

void registerLumarelArt() {
    const slotart::SlotTheme th = lumarelTheme();
    const GameTables t = makeLumarelTables();
    slotart::defineSlotGame(th, t);
}

}  // namespace vs
