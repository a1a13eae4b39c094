#include "slots/games/tessaril/art/TessarilArt.h"

#include <cmath>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/SlotPageArt.h"
#include "slots/games/tessaril/TessarilTables.h"

namespace vs {

using namespace artkit;

namespace {

constexpr Color kFoam = rgb(0x8ff4ff);
constexpr Color kPearl = rgb(0xf2ecff);
constexpr Color kCoral = rgb(0xffb08a);
constexpr double kPi = 3.14159265358979323846;

// The water above the reels and the sea floor below them, each with a base
// picture and a brighter free-games one.
void defineBackground() {
    auto half = [](const std::string& name, const char* base, const char* free, double h) {
        ClipClass c{name, {}, false};
        for (const char* svg : {base, free}) {
            FrameDesc f;
            f.stop = true;
            f.art.push_back(art(svg, 0, 0, 640, h));
            c.frames.push_back(f);
        }
        ClipRegistry::define(c);
    };
    half("TessarilBackgroundTop", "tessaril/bg_top.svg", "tessaril/bg_top_free.svg", 240);
    half("TessarilBackgroundBottom", "tessaril/bg_bottom.svg", "tessaril/bg_bottom_free.svg", 240);
    FrameDesc bg;
    bg.children.push_back(child("TessarilBackgroundTop", "top_mc", 0, 0));
    bg.children.push_back(child("TessarilBackgroundBottom", "bottom_mc", 0, 240));
    ClipRegistry::define(single("TessarilBackground", bg));
}

// The multiplier of the running bonus, in the top bar's left corner.
void defineMultiPanel() {
    FrameDesc f;
    f.art.push_back(art("tessaril/multi_panel.svg", 0, 0, 150, 58));
    f.texts.push_back(label("ALL PRIZES", 0, 7, 150, 12, style(10, kFoam)));
    f.texts.push_back(text("bonus_multi_txt", 0, 19, 150, 34, style(28, kPearl), "x 2"));
    ClipRegistry::define(single("TessarilMultiPanel", f));
}

// The multiplier bursting over the reels for one line: a pearl medallion
// pops in with an overshoot, rays turn behind it, then it shrinks towards the
// console where the line's amount changes.
void defineMultiAnimation() {
    constexpr double kSize = 200, kCx = 320, kCy = 220;
    FrameDesc medal;
    medal.art.push_back(art("tessaril/multi_medal.svg", 0, 0, kSize, kSize));
    medal.texts.push_back(text("multi_txt", 0, 62, kSize, 76, style(60, rgb(0x0b2a55), TextAlign::Center, true, false)));
    ClipRegistry::define(single("TessarilMultiMedal", medal));

    ClipClass anim{"TessarilMultiAnimation", {}, true};
    constexpr int kFrames = 27;
    for (int i = 1; i <= kFrames; ++i) {
        double s;
        if (i <= 7) s = 0.2 + 1.05 * std::sin(kPi / 2 * i / 7.0);   // pop in past full size
        else if (i <= 10) s = 1.25 - 0.25 * (i - 7) / 3.0;           // settle
        else if (i <= 21) s = 1.0 + 0.04 * std::sin(kPi * (i - 10) / 5.5);
        else s = 1.0 - 0.6 * (i - 21) / 6.0;                          // away to the console
        const double drop = i > 21 ? 120.0 * (i - 21) / 6.0 : 0.0;
        const double glow = i <= 21 ? std::min(1.0, i / 6.0) : 1.0 - (i - 21) / 6.0;
        FrameDesc f;
        f.art.push_back(art("tessaril/multi_rays.svg", kCx - 170, kCy - 170 + drop, 340, 340, 0.85 * glow,
                            0.7 + 0.3 * glow, 6.0 * i));
        f.children.push_back(
            child("TessarilMultiMedal", "multi_mc", kCx - kSize * s / 2, kCy - kSize * s / 2 + drop, s));
        f.stop = i == kFrames;
        anim.frames.push_back(f);
    }
    ClipRegistry::define(anim);
}

// The bonus symbol's pictures: still and winning, in the base game and in
// free games, where it shines as a wild. A winning picture is a looping
// child, so that its frame can stop while the pulse goes on.
void defineBonusPictures(const slotart::SlotTheme& th, int bonus, const std::string& animClass) {
    ClipClass anim{animClass, {}, false};
    const char* labels[] = {"f0", "f1", "f2", "f3"};
    int k = 0;
    for (bool freeGames : {false, true}) {
        const std::string svg = freeGames ? "tessaril/sym_09_free.svg" : slotart::symbolArt(th, bonus);
        const std::string still = labels[k++];
        auto pictures = slotart::defineStillAndWin(
            th, svg, bonus, animClass + (freeGames ? "WinFree" : "Win"), still, labels[k++], [freeGames](FrameDesc& f) {
                if (freeGames) f.texts.back().text = "WILD";
            });
        anim.frames.push_back(pictures.still);
        anim.frames.push_back(pictures.win);
    }
    ClipRegistry::define(anim);
}

slotart::SlotTheme tessarilTheme() {
    slotart::SlotTheme th = slotart::baseTheme("Tessaril", "tessaril");
    th.accent = kFoam;
    th.pale = kPearl;
    th.doubled = kCoral;
    th.leftTitle = "PEARLS";
    th.leftSub = "TURN WILD";
    // Short enough that neither line wraps into the ornament beside it.
    th.rightTitle = "FREE GAMES";
    th.rightSub = "FROM x2";
    // The multiplier panel and the free games banner fill the top bar in free games.
    th.autoInMessageBar = true;
    th.won = {"THE PEARL GATE OPENS!", "10 FREE GAMES", ""};
    th.totalTitle = "FREE GAMES TOTAL WIN";
    th.bonusMessageExtras = [](int frame, FrameDesc& f) {
        if (frame == 0) f.texts.push_back(text("multi_txt", 0, 146, 416, 30, style(24, kPearl)));
        if (frame == 1) f.texts.push_back(text("free_games_txt", 0, 186, 416, 22, style(16, kFoam)));
    };
    th.bannerWords = "FREE GAMES";
    th.pageExtras.push_back({slotart::Layer::Background, child("TessarilBackground", "background_mc")});
    th.pageExtras.push_back({slotart::Layer::AboveConsole, child("TessarilMultiPanel", "bonus_multi_mc", 6, 6)});
    th.pageExtras.push_back(
        {slotart::Layer::AboveConsole, child("TessarilMultiAnimation", "bonus_multi_animation_mc")});
    th.specials = {
        {8, "WILD", "THE OYSTER PEARL STANDS IN FOR ALL SYMBOLS EXCEPT THE BONUS"},
        {9, "BONUS", "ON REELS 1, 3 AND 5. THREE WIN 10 FREE GAMES AT x2, WHERE IT IS WILD"},
    };
    th.payOrder = {7, 6, 5, 4, 3, 2, 1, 0};
    th.legend = {"WINS IN CREDITS", "FOR THE BET PER LINE", "LINE WIN"};
    th.rules = {
        "THE OYSTER PEARL IS WILD: IT STANDS IN FOR EVERY SYMBOL EXCEPT THE BONUS.",
        "LINE WINS PAY LEFT TO RIGHT ON PLAYED LINES, TIMES THE BET PER LINE.",
        "THE BONUS PEARL LANDS ON REELS 1, 3 AND 5 ONLY AND PAYS NOTHING ITSELF.",
        "A BONUS PEARL ON EACH OF REELS 1, 3 AND 5 WINS 10 FREE GAMES; ALL PRIZES x2.",
        "IN FREE GAMES EVERY BONUS PEARL IS WILD AND BONUS PEARLS LAND MORE OFTEN.",
        "IN FREE GAMES, 3 BONUS PEARLS RESTART THE 10 GAMES AT A MULTIPLIER 1 HIGHER.",
        "AFTER A WIN, DOUBLE UP: GUESS RED OR BLACK, UP TO 5 TIMES IN A ROW.",
        "FOR AMUSEMENT ONLY: PLAY CREDITS HAVE NO CASH VALUE.",
    };
    th.symbolWords = [](int s, FrameDesc& f) {
        if (s == 8) f.texts.push_back(label("WILD", 10, 70, 80, 20, style(16, kWhite)));
        if (s == 9) f.texts.push_back(label("BONUS", 8, 70, 84, 20, style(15, kWhite)));
    };
    return th;
}

}  // namespace

void registerTessarilArt() {
    const slotart::SlotTheme th = tessarilTheme();
    const GameTables t = makeTessarilTables();
    defineBackground();
    defineMultiPanel();
    defineMultiAnimation();
    slotart::defineSlotGame(th, t, [&](int s, const std::string& animClass) {
        if (s != t.bonusSlotIndex) return false;
        defineBonusPictures(th, s, animClass);
        return true;
    });
}

}  // namespace vs
