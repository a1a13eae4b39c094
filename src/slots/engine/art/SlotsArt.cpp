#include "slots/engine/art/SlotsArt.h"

#include <string>

#include "platform/display/ClipRegistry.h"
#include "slots/engine/art/ArtKit.h"
#include "slots/engine/art/LineGeometry.h"

namespace vs {

using namespace artkit;

namespace {

void defineContainers() {
    for (const char* name : {"SlotsLayer", "LinesLayer", "LinesBetLayer", "GambleLayer", "PayTableLayer"})
        ClipRegistry::define(single(name, FrameDesc{}));
    defineSlotReels("SlotsReels", kSlotGapColor);
}

// One class per line keeps the line's own drawing and marks together; the
// shared "CommonGameLines" only picks the line by its frame number.
void definePayLines() {
    ClipClass lines{"CommonGameLines", {}, false};
    ClipClass bets{"CommonGameLinesBet", {}, false};
    for (int n = 1; n <= lines::kCount; ++n) {
        const std::string id = std::to_string(n);
        const std::string lineSvg = "slots/line_" + id + ".svg";

        ClipClass mark{"CommonGameLineMark" + id, {}, false};
        for (int upTo = 0; upTo <= 5; ++upTo) {
            FrameDesc f;
            f.stop = true;
            f.art.push_back(art(lineSvg, lines::kDrawX, 0, lines::kDrawW, lines::kWindowH));
            for (int reel = 0; reel < upTo; ++reel)
                f.art.push_back(art("slots/line_box_" + id + ".svg", lines::reelX(reel), lines::rowY(lines::row(n, reel)),
                                    100, 100));
            mark.frames.push_back(f);
        }
        ClipRegistry::define(mark);

        FrameDesc holder;
        holder.children.push_back(child(mark.name, "line_mc"));
        ClipRegistry::define(single("CommonGameLine" + id, holder));

        FrameDesc lf;
        lf.stop = true;
        lf.children.push_back(child("CommonGameLine" + id, "line"));
        lines.frames.push_back(lf);

        // Bet tabs: the right-hand tab is the left drawing turned over.
        // The words sit on the square body of the tab, clear of its point: a
        // bold 10 leaves room for the three digits of the highest bet step.
        const double ly = lines::leftMarkerY(n), ry = lines::rightMarkerY(n);
        FrameDesc tab;
        tab.art.push_back(art("slots/bet_tab_" + id + ".svg", lines::kLeftTabX, ly - 13, lines::kTabW, 26));
        tab.art.push_back(
            art("slots/bet_tab_" + id + ".svg", lines::kRightTabX, ry - 13, lines::kTabW, 26, 1.0, 1.0, 180));
        const TextStyle ts = style(10, kWhite);
        const double body = lines::kTabW - 8;
        tab.texts.push_back(text("left_txt", lines::kLeftTabX + 2, ly - 7, body, 14, ts));
        tab.texts.push_back(text("right_txt", lines::kRightTabX + 7, ry - 7, body, 14, ts));
        ClipRegistry::define(single("CommonGameLineBet" + id, tab));

        FrameDesc bf;
        bf.stop = true;
        bf.children.push_back(child("CommonGameLineBet" + id, "bet"));
        bets.frames.push_back(bf);
    }
    ClipRegistry::define(lines);
    ClipRegistry::define(bets);
}

constexpr double kMessageW = 474;   // the message bar spans the console beside the win box

// The bar's drawing is only its rim and shading; its face takes the theme colour.
FrameDesc messageFrame(Color face) {
    FrameDesc f;
    f.stop = true;
    f.rects.push_back(rect(3, 3, kMessageW - 6, 28, face, 6));
    f.art.push_back(art("slots/message_bar.svg", 0, 0, kMessageW, 34));
    return f;
}

FrameDesc messageWords(Color face, const std::string& words, Color c = kGold) {
    FrameDesc f = messageFrame(face);
    f.texts.push_back(label(words, 6, 8, kMessageW - 12, 19, style(15, c)));
    return f;
}

void defineBonusPrompt() {
    // The free-games prompt: stands on its first frame while the games are
    // announced, then alternates with the press prompt from "f1".
    ClipClass prompt{"SlotMessageBonusPrompt", {}, false};
    FrameDesc won;   // the blink loops back through this frame, so it is no stop
    won.texts.push_back(label("FREE GAMES WON!", 6, 8, kMessageW - 12, 19, style(15, kGold)));
    prompt.frames.push_back(won);
    for (int i = 0; i < 29; ++i) {
        FrameDesc f;
        if (i == 0) f.label = "f1";
        if (i < 15)
            f.texts.push_back(label("PRESS ANY BUTTON", 6, 8, kMessageW - 12, 19, style(15, kWhite)));
        else
            f.texts.push_back(label("FREE GAMES WON!", 6, 8, kMessageW - 12, 19, style(15, kGold)));
        prompt.frames.push_back(f);
    }
    ClipRegistry::define(prompt);
}

}  // namespace

void defineSlotMessage(const std::string& className, Color face) {
    ClipClass msg{className, {}, false};
    FrameDesc free = messageFrame(face);
    // A recalled round's banner can be long: it shrinks to the bar, never wraps out of it.
    TextStyle words = style(15, kGold);
    words.fit = true;
    free.texts.push_back(text("message_txt", 6, 8, kMessageW - 12, 19, words));
    msg.frames.push_back(free);
    msg.frames.push_back(messageWords(face, "PLACE YOUR BET"));
    msg.frames.push_back(messageWords(face, "INSERT CREDITS", rgb(0xff7a5a)));

    FrameDesc takeOrGamble = messageFrame(face);
    takeOrGamble.texts.push_back(label("TAKE OR GAMBLE", 6, 2, kMessageW - 12, 16, style(13, kGold)));
    takeOrGamble.texts.push_back(label("GAMBLE UP TO", 6, 18, kMessageW / 2 - 16, 14, style(10.5, kPaleGold, TextAlign::Right)));
    takeOrGamble.texts.push_back(text("multi_txt", kMessageW / 2 - 9, 17, 18, 15, style(12, kWhite), "5"));
    takeOrGamble.texts.push_back(label("TIMES", kMessageW / 2 + 11, 18, 200, 14, style(10.5, kPaleGold, TextAlign::Left)));
    msg.frames.push_back(takeOrGamble);

    // Idle after a double-up, lost or taken: what ended and what comes next.
    FrameDesc afterDoubleUp = messageFrame(face);
    afterDoubleUp.texts.push_back(label("DOUBLE-UP OVER", 6, 2, kMessageW - 12, 16, style(13, kGold)));
    afterDoubleUp.texts.push_back(label("PLACE YOUR BET", 6, 18, kMessageW - 12, 14, style(10.5, kPaleGold)));
    msg.frames.push_back(afterDoubleUp);
    msg.frames.push_back(messageWords(face, "FREE GAMES COMPLETED"));

    FrameDesc bonus = messageFrame(face);
    bonus.children.push_back(child("SlotMessageBonusPrompt", "message_mc"));
    msg.frames.push_back(bonus);

    FrameDesc redOrBlack = messageWords(face, "RED OR BLACK?");
    redOrBlack.art.push_back(art("slots/icon_hearts.svg", kMessageW / 2 - 100, 4, 18, 26));
    redOrBlack.art.push_back(art("slots/icon_spades.svg", kMessageW / 2 + 82, 4, 18, 26));
    msg.frames.push_back(redOrBlack);
    ClipRegistry::define(msg);
}

void defineSlotReels(const std::string& className, Color gap) {
    FrameDesc reels;
    // The drawing shades and edges the gaps between the drums; their colour is the theme's.
    for (int reel = 0; reel < 4; ++reel) reels.rects.push_back(rect(lines::reelX(reel) + 100, 0, 14, lines::kWindowH, gap));
    reels.art.push_back(art("slots/reels_bg.svg", 0, 0, lines::kWindowW, lines::kWindowH));
    reels.children.push_back(child("SlotsLayer", "slots_layer"));
    ClipRegistry::define(single(className, reels));
}

namespace {

void defineBadges() {
    ClipClass currency{"CurrencySign", {}, false};
    for (const char* code : {"CHP", "EUR", "RUR"}) {
        FrameDesc f;
        f.stop = true;
        f.art.push_back(art("slots/currency_chip.svg", 0, 0, 40, 16));
        f.texts.push_back(label(code, 0, 2, 40, 12, style(9.5, rgb(0x3a2000), TextAlign::Center, true, false)));
        currency.frames.push_back(f);
    }
    ClipRegistry::define(currency);

    FrameDesc denom;
    denom.rects.push_back(rect(-4, -4, 28, 28, Color{0, 0, 0, 0}));  // a finger-sized hit area
    denom.art.push_back(art("slots/denom_btn.svg", 0, 0, 20, 20));
    ClipRegistry::define(single("DenominationBtn", denom));

    FrameDesc autoPlay;
    // Wide and tall enough to cover a top-bar title with its line below.
    autoPlay.art.push_back(art("slots/auto_badge.svg", 0, 0, 104, 38));
    autoPlay.texts.push_back(label("AUTO", 0, 8, 104, 22, style(18, kWhite)));
    ClipRegistry::define(single("AutoPlayBadge", autoPlay));
}

void defineCards() {
    // The face-down card breathes a golden glow so that it reads as "pick me".
    ClipClass back{"GambleCardBackAnim", {}, true};
    constexpr int kSteps = 24;
    for (int i = 0; i < kSteps; ++i) {
        const double phase = (i < kSteps / 2) ? i / double(kSteps / 2) : (kSteps - i) / double(kSteps / 2);
        FrameDesc f;
        f.art.push_back(art("slots/card_glow.svg", -10, -10, 130, 174, 0.25 + 0.75 * phase));
        f.art.push_back(art("slots/card_back.svg", 0, 0, 110, 154, 1.0, 1.0 + 0.02 * phase));
        f.art.push_back(art("slots/card_shine.svg", 0, 0, 110, 154, 0.2 + 0.8 * phase));
        back.frames.push_back(f);
    }
    ClipRegistry::define(back);

    ClipClass card{"GambleCard", {}, false};
    FrameDesc hidden;
    hidden.stop = true;
    hidden.rects.push_back(rect(0, 0, 110, 154, Color{0, 0, 0, 0}));
    hidden.children.push_back(child("GambleCardBackAnim", "anim_mc"));
    card.frames.push_back(hidden);
    ClipClass icon{"GambleHistoryIcon", {}, false};
    for (const char* suit : {"hearts", "diamonds", "clubs", "spades"}) {
        FrameDesc face;
        face.stop = true;
        face.art.push_back(art(std::string("slots/card_") + suit + ".svg", 0, 0, 110, 154));
        // One large pip: an ace, its rank in the corners over the small pips
        // (the rasteriser drops SVG text).
        const bool red = suit[0] == 'h' || suit[0] == 'd';
        const TextStyle rank = style(19, red ? rgb(0xd0102a) : rgb(0x1a1a22), TextAlign::Center, true, false);
        face.texts.push_back(label("A", 11, 11, 22, 24, rank));
        face.texts.push_back(label("A", 77, 122, 22, 22, rank));
        card.frames.push_back(face);
        FrameDesc small;
        small.stop = true;
        small.art.push_back(art(std::string("slots/icon_") + suit + ".svg", 0, 0, 28, 40));
        icon.frames.push_back(small);
    }
    ClipRegistry::define(card);
    ClipRegistry::define(icon);
}

}  // namespace

void registerSlotsArt() {
    defineContainers();
    definePayLines();
    defineBonusPrompt();
    defineSlotMessage("SlotMessage", kSlotMessageFace);
    defineBadges();
    defineCards();
    defineBigWinArt();
    defineSlotPanels();
}

}  // namespace vs
