/*
 * Describes the gamble page as clip classes: the card, the history icons, two colour buttons, four
 * suit buttons, the markers and the collect button, all placed by page(). A suit is a number from
 * 0 to 3 throughout, and that number picks the picture, the frame and the names.
 * registerGambleBonusArt defines the parts and then the page, which refers to them by class name.
 * Amounts and limits are only empty named fields here, to be filled by the code that runs the
 * page.
 */
#include "lobby/art/GambleBonusArt.h"

#include <string>

#include "client/art/ArtBuild.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

using namespace artbuild;

namespace {

// The card is centred on the 640 wide page: 260 + 60 = 320.
constexpr double kCardX = 260, kCardY = 52, kCardW = 120, kCardH = 168;
constexpr double kColourY = 244, kColourW = 200, kColourH = 62;
// Two buttons of 200 with a gap of 40 leave 100 free on either side: 340 + 200 = 540.
constexpr double kRedX = 100, kBlackX = 340;
// The row ends at 82 + 3 * 124 + 104 = 558, which leaves the same 82 on the right as on the left.
constexpr double kSuitY = 326, kSuitW = 104, kSuitH = 76, kSuitX0 = 82, kSuitStep = 124;
// The position is the suit number. It has to agree with the suit_0.svg to suit_3.svg drawings and
// with suitClasses in page(), or a button would show one suit and carry the name of another.
const char* const kSuitNames[] = {"diamonds", "hearts", "clubs", "spades"};
// Shown on a choice whose gain the pool cannot pay, in place of what it pays.
const char* const kOverLimit = "OVER BANK LIMIT";

std::string suitSvg(int s) { return "gamble/suit_" + std::to_string(s) + ".svg"; }

// Frame 1 the back; frame s + 2 the card of suit s.
FrameDesc cardFace(int s, double w, double h, bool corners) {
    FrameDesc f;
    f.art.push_back(piece("gamble/card_face.svg", 0, 0, w, h));
    // Sizes follow the width, so one function draws both the card and the small icon: a width of
    // 120 gives a suit of 66 at 27, 51, and a width of 40 gives one of 22 at 9, 17.
    const double big = w * 0.55;
    f.art.push_back(piece(suitSvg(s), (w - big) / 2, (h - big) / 2, big, big));
    if (corners) {
        const double small = w * 0.18;
        f.art.push_back(piece(suitSvg(s), w * 0.1, w * 0.1, small, small));
        // The lower corner mirrors the upper one but sits 2 higher: on the 120 x 168 card it
        // starts at 108 - 21.6 = 86.4 across and 168 - 12 - 21.6 - 2 = 132.4 down. It is turned
        // upside down, as on a playing card.
        ArtPiece bottom = piece(suitSvg(s), w * 0.9 - small, h - w * 0.1 - small - 2, small, small);
        bottom.rotation = 180;
        f.art.push_back(bottom);
    }
    return f;
}

ClipClass card() {
    ClipClass cls;
    cls.name = "GambleBonusCard";
    FrameDesc back;
    back.art.push_back(piece("gamble/card_back.svg", 0, 0, kCardW, kCardH));
    cls.frames.push_back(back);
    for (int s = 0; s < 4; ++s) cls.frames.push_back(cardFace(s, kCardW, kCardH, true));
    return cls;
}

// History icon: frame s + 1 shows suit s.
ClipClass icon() {
    ClipClass cls;
    cls.name = "GambleBonusIcon";
    // There is no back among the icons, so their frames are one lower than the card's: suit 2 is
    // frame 3 here and frame 4 on the card.
    for (int s = 0; s < 4; ++s) cls.frames.push_back(cardFace(s, 40, 56, false));
    return cls;
}

ClipClass colourButton(const std::string& name, const std::string& svg, const std::string& caption) {
    FrameDesc f;
    f.art.push_back(piece(svg, 0, 0, kColourW, kColourH));
    f.texts.push_back(text("caption_txt", 0, 10, kColourW, style(24, kWhite), caption));
    f.texts.push_back(text("pays_txt", 0, 38, kColourW, style(11, kPaleGold), "PAYS x2"));
    // Lies on the same spot as pays_txt, and both are present from the start, so the user of the
    // button has to keep just one of them visible.
    f.texts.push_back(text("limit_txt", 0, 38, kColourW, style(11, kGold), kOverLimit));
    return single(name, f);
}

ClipClass suitButton(int s) {
    FrameDesc f;
    f.art.push_back(piece("gamble/btn_suit.svg", 0, 0, kSuitW, kSuitH));
    f.art.push_back(piece(suitSvg(s), (kSuitW - 40) / 2, 9, 40, 40));
    f.texts.push_back(text("pays_txt", 0, 51, kSuitW, style(10, hex(0x5a3a10), TextAlign::Center, true, false),
                           "PAYS x4"));
    // Set smaller than the payout, at 8.5, because the longer text has only the 104 of the suit
    // button. As on the colour buttons, it shares its place with pays_txt.
    f.texts.push_back(text("limit_txt", 0, 52, kSuitW, style(8.5, hex(0xb01818), TextAlign::Center, true, false),
                           kOverLimit));
    std::string n = kSuitNames[s];
    // Gives "GambleBonusSuitDiamonds" for suit 0, the spelling listed in suitClasses; the names in
    // kSuitNames have to start with a lower-case ASCII letter for this.
    n[0] = static_cast<char>(n[0] - 'a' + 'A');
    return single("GambleBonusSuit" + n, f);
}

ClipClass marker(const std::string& name, const std::string& svg, double w, double h) {
    FrameDesc f;
    f.art.push_back(piece(svg, 0, 0, w, h));
    return single(name, f);
}

ClipClass collect() {
    FrameDesc f;
    f.art.push_back(piece("gamble/btn_collect.svg", 0, 0, 210, 52));
    f.texts.push_back(text("caption_txt", 0, 11, 210, style(22, kWhite), "COLLECT"));
    return single("GambleBonusCollect", f);
}

// Adds to the caller's frame instead of making a clip, so the amount is a field of the page
// itself. It is called field and starts empty; its caption is field with "_label" added.
void amountPanel(FrameDesc& f, double y, const std::string& label, const std::string& field, Color colour) {
    f.art.push_back(piece("gamble/panel.svg", 20, y, 200, 58));
    f.texts.push_back(text(field + "_label", 32, y + 6, 176, style(11, kPaleGold, TextAlign::Left), label));
    f.texts.push_back(text(field, 32, y + 22, 176, style(24, colour, TextAlign::Right)));
}

ClipClass page() {
    FrameDesc f;
    f.rects.push_back(rect(0, 0, 640, 480, hex(0x04180c)));
    f.art.push_back(piece("gamble/bg.svg", 0, 0, 640, 480));
    // Panels 58 high at a step of 64 leave gaps of 6.
    amountPanel(f, 54, "STAKE", "gamble_amount_txt", kGold);
    amountPanel(f, 118, "COLOUR WINS  x2", "double_win_txt", kWhite);
    amountPanel(f, 182, "SUIT WINS  x4", "quadruple_win_txt", kWhite);
    f.art.push_back(piece("gamble/history.svg", 404, 54, 220, 100));
    f.art.push_back(piece("gamble/panel_wide.svg", 404, 162, 220, 58));

    f.children.push_back(child("GambleBonusCard", "card_mc", kCardX, kCardY));
    for (int i = 0; i < 4; ++i)
        f.children.push_back(child("GambleBonusIcon", "card_icon_" + std::to_string(i), 418 + 50 * i, 88));
    // Markers start 8 left of and 8 above their buttons and are 16 larger each way, so they stand
    // out by 8 all round: 216 x 78 around 200 x 62, and 120 x 92 around 104 x 76.
    f.children.push_back(child("GambleBonusMarkerColour", "select_red_mc", kRedX - 8, kColourY - 8));
    f.children.push_back(child("GambleBonusMarkerColour", "select_black_mc", kBlackX - 8, kColourY - 8));
    for (int s = 0; s < 4; ++s)
        f.children.push_back(child("GambleBonusMarkerSuit", std::string("select_") + kSuitNames[s] + "_mc",
                                   kSuitX0 + kSuitStep * s - 8, kSuitY - 8));
    f.children.push_back(child("GambleBonusRed", "red_btn", kRedX, kColourY));
    f.children.push_back(child("GambleBonusBlack", "black_btn", kBlackX, kColourY));
    // In the order of kSuitNames, since the loop below takes the class from this list and the
    // instance name from the other with the same index.
    const char* suitClasses[] = {"GambleBonusSuitDiamonds", "GambleBonusSuitHearts", "GambleBonusSuitClubs",
                                 "GambleBonusSuitSpades"};
    for (int s = 0; s < 4; ++s)
        f.children.push_back(child(suitClasses[s], std::string(kSuitNames[s]) + "_btn", kSuitX0 + kSuitStep * s, kSuitY));
    f.children.push_back(child("GambleBonusCollect", "collect_btn", 215, 416));

    f.texts.push_back(text("title_txt", 160, 12, 320, style(26, kGold), "GAMBLE"));
    f.texts.push_back(text("history_label_txt", 416, 62, 196, style(11, kPaleGold, TextAlign::Left), "LAST CARDS"));
    f.texts.push_back(text("balance_label_txt", 416, 168, 196, style(11, kPaleGold, TextAlign::Left), "BALANCE"));
    f.texts.push_back(text("balance_txt", 416, 184, 192, style(24, kGold, TextAlign::Right), "0"));
    f.texts.push_back(text("hint_txt", 20, 223, 600, style(10, kDimGold, TextAlign::Center, false),
                           "PICK A COLOUR OR A SUIT"));
    // The largest stakes the pool covers, under the choices they are for.
    f.texts.push_back(text("colour_cover_txt", kRedX, kColourY + kColourH + 3, kBlackX + kColourW - kRedX,
                           style(10, kPaleGold)));
    // Spans the whole suit row, 3 * 124 + 104 = 476, and starts at 403, in the narrow strip
    // between the buttons' end at 402 and collect at 416.
    f.texts.push_back(text("suit_cover_txt", kSuitX0, kSuitY + kSuitH + 1, kSuitStep * 3 + kSuitW, style(9, kPaleGold)));
    return single("GambleBonus", f);
}

}  // namespace

void registerGambleBonusArt() {
    ClipRegistry::define(card());
    ClipRegistry::define(icon());
    ClipRegistry::define(colourButton("GambleBonusRed", "gamble/btn_red.svg", "RED"));
    ClipRegistry::define(colourButton("GambleBonusBlack", "gamble/btn_black.svg", "BLACK"));
    // Defines four classes, one for each suit, because the picture and the class name differ.
    for (int s = 0; s < 4; ++s) ClipRegistry::define(suitButton(s));
    ClipRegistry::define(marker("GambleBonusMarkerColour", "gamble/marker_colour.svg", 216, 78));
    ClipRegistry::define(marker("GambleBonusMarkerSuit", "gamble/marker_suit.svg", 120, 92));
    ClipRegistry::define(collect());
    // The keyboard's highlight on the colours, the suits and collect.
    ClipRegistry::define(focusRing("GambleColourRing", kColourW, kColourH));
    ClipRegistry::define(focusRing("GambleSuitRing", kSuitW, kSuitH));
    // The same 210 x 52 as the picture in collect(), which has no constant for it.
    ClipRegistry::define(focusRing("GambleCollectRing", 210, 52));
    ClipRegistry::define(page());
}

}  // namespace vs
