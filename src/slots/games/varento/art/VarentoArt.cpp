/*
 * Registers the clip classes that draw Varento: a background with two frames, the bonus symbol's
 * pictures, and the rest of the game through the shared slot art. The theme supplies colours,
 * words and extra page parts, while the game tables supply the symbol indexes. The bonus frames
 * take their labels from VarentoGame::bonusLabel, the same function the page uses to ask for them,
 * so the two can't drift apart.
 */
#include "slots/games/varento/art/VarentoArt.h"

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/SlotPageArt.h"
#include "slots/games/varento/VarentoGame.h"
#include "slots/games/varento/VarentoTables.h"

namespace vs {

using namespace artkit;

namespace {

constexpr Color kLeaf = rgb(0xb8ff7a);
constexpr Color kSun = rgb(0xffd75a);

void defineBackground() {
    ClipClass bg{"VarentoBackground", {}, false};
    // The order matters: the page goes to frame 1 for the base game and to frame 2 when a bonus is
    // announced. Each frame stops, so the clip doesn't run on into the other picture.
    for (const char* svg : {"varento/page_bg.svg", "varento/page_bg_free.svg"}) {
        FrameDesc f;
        f.stop = true;
        f.art.push_back(art(svg, 0, 0, 640, 480));
        bg.frames.push_back(f);
    }
    ClipRegistry::define(bg);
}

// The bonus symbol: for each reel it lands on, a still and a winning picture
// in the base game and in free games. A winning picture is a looping child,
// so that its frame can stop while the pulse goes on.
void defineBonusPictures(const slotart::SlotTheme& th, int bonus, const std::string& animClass) {
    ClipClass anim{animClass, {}, false};
    // Three reels, two modes and two states make twelve frames, in the order bonusLabel counts
    // them: reel 2 in free games gets f7 at rest and f8 winning.
    for (int reel : {0, 2, 4}) {
        for (bool freeGames : {false, true}) {
            const std::string svg = freeGames ? "varento/sym_09_free.svg" : slotart::symbolArt(th, bonus);
            // The reel and mode are part of the winning clip's class name, such as Win2Free after
            // animClass, so the six winning clips don't share a name.
            auto pictures = slotart::defineStillAndWin(
                th, svg, bonus, animClass + "Win" + std::to_string(reel) + (freeGames ? "Free" : ""),
                VarentoGame::bonusLabel(reel, false, freeGames), VarentoGame::bonusLabel(reel, true, freeGames));

            // Frames in label order: f1 still, f2 win, f3 still and f4 win in free games.
            anim.frames.push_back(pictures.still);
            anim.frames.push_back(pictures.win);
        }
    }
    ClipRegistry::define(anim);
}

slotart::SlotTheme varentoTheme() {
    // The shared defaults come first, and the assignments below replace only what differs for
    // Varento.
    slotart::SlotTheme th = slotart::baseTheme("Varento", "varento");
    th.accent = kSun;
    th.pale = kLeaf;
    th.reelGap = rgb(0x1e5a32);
    th.messageFace = rgb(0x0f3a1f);
    th.leftTitle = "STONES";
    th.leftSub = "TURN WILD";
    th.rightTitle = "10 FREE";
    th.rightSub = "GAMES";
    th.won = {"THE TEMPLE OPENS!", "10 FREE GAMES", "STONES TURN WILD"};
    th.more = {"THREE MORE STONES!", "10 MORE FREE GAMES", "STONES TURN WILD"};
    // The instance name must stay background_mc, because VarentoGame::initGameElements requires a
    // child of that name.
    th.pageExtras.push_back({slotart::Layer::Background, child("VarentoBackground", "background_mc")});
    // Texts for players count reels from 1, so reels 1, 3 and 5 here are reels 0, 2 and 4 in the
    // code.
    th.specials = {
        {8, "WILD", "SUBSTITUTES FOR ALL SYMBOLS EXCEPT THE STONE BONUS"},
        {9, "BONUS", "ON REELS 1, 3 AND 5. THREE WIN 10 FREE GAMES, WHERE IT IS WILD"},
    };
    // Runs from the highest-paying symbol to the lowest. The wild and the bonus, 8 and 9, are left
    // out and described in specials.
    th.payOrder = {7, 6, 5, 4, 3, 2, 1, 0};
    th.legend = {"WINS IN CREDITS", "FOR THE BET PER LINE", "LINE WIN"};
    th.rules = {
        "THE SUN MASK IS WILD: IT STANDS IN FOR EVERY SYMBOL EXCEPT THE STONE BONUS.",
        "LINE WINS PAY LEFT TO RIGHT ON PLAYED LINES, TIMES THE BET PER LINE.",
        "THE STONE BONUS LANDS ON REELS 1, 3 AND 5 ONLY AND PAYS NOTHING ITSELF.",
        "A STONE ON EACH OF REELS 1, 3 AND 5 WINS 10 FREE GAMES AT THE SAME BET.",
        "IN FREE GAMES EVERY STONE IS WILD AND STONES LAND MORE OFTEN.",
        "THREE STONES IN FREE GAMES WIN 10 FREE GAMES MORE.",
        "AFTER A WIN, DOUBLE UP: GUESS RED OR BLACK, UP TO 5 TIMES IN A ROW.",
        "FOR AMUSEMENT ONLY: PLAY CREDITS HAVE NO CASH VALUE.",
    };
    th.symbolWords = [](int s, FrameDesc& f) {
        static const char* ranks[] = {"Q", "K", "A"};
        // The test also keeps the index inside the three ranks. Symbols 3 to 7 get no words.
        if (s <= 2) f.texts.push_back(label(ranks[s], 10, 26, 80, 46, style(40, kWhite)));
        if (s == 8) f.texts.push_back(label("WILD", 10, 66, 80, 21, style(17, kWhite)));
        if (s == 9) f.texts.push_back(label("BONUS", 8, 68, 84, 20, style(15, kWhite)));
    };
    return th;
}

}  // namespace

void registerVarentoArt() {
    const slotart::SlotTheme th = varentoTheme();
    const GameTables t = makeVarentoTables();
    defineBackground();
    slotart::defineSlotGame(th, t, [&](int s, const std::string& animClass) {
        // Returning false leaves a symbol to the shared art; only the bonus needs pictures by reel
        // and mode.
        if (s != t.bonusSlotIndex) return false;
        defineBonusPictures(th, s, animClass);
        return true;
    });
}

}  // namespace vs
