/*
 * Registers the clip classes of a theme's gamble page: two colour buttons, a pulsing pick marker
 * and the page that places them. The page refers to its children by class name, so the names built
 * from th.game in both functions must match. Fields with an instance name hold changing values,
 * while labels are fixed print.
 */
#include <cmath>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/SlotPageArt.h"

namespace vs::slotart {

using namespace artkit;

namespace {

void defineButtons(const SlotTheme& th) {
    auto button = [&](const std::string& cls, const std::string& svg, const std::string& word) {
        FrameDesc f;
        f.rects.push_back(rect(0, 0, 170, 80, Color{0, 0, 0, 0}));   // the whole button takes the click
        f.art.push_back(art(themeArt(th, svg), 0, 0, 170, 80));
        f.texts.push_back(label(word, 36, 24, 96, 30, style(23, kWhite)));
        // Shown while the win at stake is more than the pool lets a guess win.
        f.texts.push_back(text("limit_txt", 20, 55, 130, 13, style(9.5, kPaleGold), "OVER BANK LIMIT"));
        ClipRegistry::define(single(cls, f));
    };
    button(th.game + "GambleRedBtn", "gamble_red_btn", "RED");
    button(th.game + "GambleBlackBtn", "gamble_black_btn", "BLACK");

    // The pick marker glows around the chosen button.
    ClipClass select{th.game + "GambleSelect", {}, true};
    // One cosine period spread over the frames drives opacity and scale together: frame 0 has p =
    // 1, so alpha 1.0 and scale 1.04, and frame 8 has p = 0, so alpha 0.55 and scale 1.0. Step 16
    // would equal step 0 and is left out, so the loop closes without a doubled frame.
    constexpr int kSteps = 16;
    for (int i = 0; i < kSteps; ++i) {
        const double p = 0.5 + 0.5 * std::cos(2 * 3.14159265358979323846 * i / kSteps);
        FrameDesc f;
        f.art.push_back(art(themeArt(th, "gamble_select"), 0, 0, 190, 100, 0.55 + 0.45 * p, 1.0 + 0.04 * p));
        select.frames.push_back(f);
    }
    ClipRegistry::define(select);
}

void definePanel(const SlotTheme& th) {
    FrameDesc f;
    f.art.push_back(art(themeArt(th, "gamble_bg"), 0, 0, 640, 480));
    // Both markers start hidden. They measure 190 x 100 against the button's 170 x 80 and sit 10
    // units further up and left, which leaves an even 10-unit rim. Being added before the buttons
    // keeps them underneath.
    f.children.push_back(child(th.game + "GambleSelect", "select_red_mc", 40, 155, 1.0, false));
    f.children.push_back(child(th.game + "GambleSelect", "select_black_mc", 410, 155, 1.0, false));
    f.children.push_back(child(th.game + "GambleRedBtn", "red_btn", 50, 165));
    f.children.push_back(child(th.game + "GambleBlackBtn", "black_btn", 420, 165));
    // The card and history icon classes carry no game prefix, so every theme's page shares them.
    f.children.push_back(child("GambleCard", "card_mc", 265, 128));
    for (int i = 0; i < 6; ++i)
        f.children.push_back(child("GambleHistoryIcon", "card_icon_" + std::to_string(i), 215 + 36 * i, 70));

    f.texts.push_back(label("DOUBLE UP", 180, 13, 280, 38, style(30, th.accent)));
    f.texts.push_back(label("LAST CARDS", 100, 84, 108, 14, style(10, th.pale, TextAlign::Right)));
    f.texts.push_back(text("bank_covers_txt", 440, 84, 160, 14, style(10, th.pale, TextAlign::Left)));
    f.texts.push_back(label("GAMBLE AMOUNT", 60, 300, 240, 14, style(11, th.accent)));
    f.texts.push_back(text("gamble_amount_txt", 60, 318, 240, 30, style(24, kWhite)));
    f.texts.push_back(label("GAMBLE TO WIN", 340, 300, 240, 14, style(11, th.accent)));
    f.texts.push_back(text("gamble_win_txt", 340, 318, 240, 30, style(24, kWhite)));
    f.texts.push_back(label("x2", 14, 385, 132, 26, style(22, th.accent)));
    f.texts.push_back(label("GUESS THE COLOUR OF THE HIDDEN CARD TO DOUBLE YOUR WIN", 14, 428, 612, 16,
                            style(12.5, kWhite)));
    // The escapes are the UTF-8 bytes of a middle dot; the space after them ends the hex escape,
    // which would otherwise take in any hex digit that followed.
    f.texts.push_back(label("A WRONG GUESS LOSES THE WIN  \xc2\xb7  TAKE THE WIN AT ANY TIME", 14, 450, 612, 14,
                            style(10.5, th.pale)));
    ClipRegistry::define(single(th.game + "Gamble", f));
}

}  // namespace

void defineSlotGamble(const SlotTheme& theme) {
    defineButtons(theme);
    definePanel(theme);
}

}  // namespace vs::slotart
