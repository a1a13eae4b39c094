/*
 * Builds the art of the card bonus page: small functions return clip classes whose frames hold
 * drawings, texts and named children, and the public function at the end hands them to
 * ClipRegistry. Clips refer to one another by class name strings, so a name put together in page()
 * must match the defined one letter for letter. States are picked by frame number, counted from
 * one, so the order in which frames are pushed matters as much as their content. Texts given no
 * string, such as win_txt and time_txt, are empty fields to be filled by instance name.
 */
#include "lobby/art/CardsBonusArt.h"

#include <string>

#include "client/art/ArtBuild.h"
#include "lobby/CardsBonusTables.h"
#include "platform/display/ClipRegistry.h"

namespace vs {

using namespace artbuild;

namespace {

constexpr double kCardW = 72, kCardH = 100;
// The grid of sixteen stands clear of the felt's frame.
constexpr double kGridX = 20, kGridY = 19;
// The felt is 352 wide, so it spans 282 to 634 of the 640 page. The card layer and the prompt are
// offset from this corner and move with it; kMessageX is a number of its own and does not.
constexpr double kTableX = 282, kTableY = 6;
// Tickets are 60 high, so a step of 62 leaves 2 between them: they start at 108, 170, 232 and 294,
// and the last ends at 354. The multiplier panel starts at 370, which limits how far the step can
// grow.
constexpr double kPanelX = 14, kTicketY = 108, kTicketStep = 62;
// The message is 310 wide, so 303 puts its centre at 458, the same as the felt's (282 + 352 / 2).
constexpr double kMessageX = 303, kMessageY = cardsBonus::kMessageLowY;
const Color kInk = hex(0x2a1a08);

// Matches exact values, not ranges: a value without a case of its own, say 400, gets the gem of
// 50. A new prize in cardsWins therefore needs a case here to have its own gem.
const char* gemFor(int value) {
    switch (value) {
        case 1000: return "cards/gem_1000.svg";
        case 500: return "cards/gem_500.svg";
        case 300: return "cards/gem_300.svg";
        case 200: return "cards/gem_200.svg";
        case 125: return "cards/gem_125.svg";
        case 100: return "cards/gem_100.svg";
        default: return "cards/gem_50.svg";
    }
}

// Frame k + 1 shows value index k: a gem by the value's tier and the value.
ClipClass cardValue() {
    ClipClass cls;
    cls.name = "CardsBonusCardValue";
    // One frame per entry in table order, so the entry at index 0 is on frame 1. Reordering
    // cardsWins reorders the frames with it, and an index kept elsewhere must follow the same
    // order.
    for (int value : cardsBonus::cardsWins) {
        FrameDesc f;
        f.art.push_back(piece(gemFor(value), 15, 11, 42, 42));
        // Four digits are set at 18 instead of 20 to suit the 68 wide field, which leaves 2 clear
        // on each side of the card.
        f.texts.push_back(text("value_txt", 2, 57, kCardW - 4, style(value >= 1000 ? 18 : 20, kInk, TextAlign::Center,
                                                                            true, false),
                               std::to_string(value)));
        f.texts.push_back(
            text("unit_txt", 2, 81, kCardW - 4, style(8, hex(0x8a6a30), TextAlign::Center, true, false), "CREDITS"));
        cls.frames.push_back(f);
    }
    return cls;
}

ClipClass cardFace() {
    FrameDesc f;
    f.art.push_back(piece("cards/card_face.svg", 0, 0, kCardW, kCardH));
    f.children.push_back(child("CardsBonusCardValue", "multiplier_mc"));
    return single("CardsBonusCardFace", f);
}

// Frame 1 the back; 2-5 the back narrowing to its edge; 6-8 the face widening
// (its value, card_mc, is placed but hidden while the face is too narrow to
// read); 9 the face with its value. The narrow drawings are squeezed in their
// own files, since a drawing keeps its proportions when it is rasterised.
ClipClass card() {
    ClipClass cls;
    cls.name = "CardsBonusCard";
    FrameDesc full;
    full.art.push_back(piece("cards/card_back.svg", 0, 0, kCardW, kCardH));
    cls.frames.push_back(full);
    // The width is both the drawn size and part of the file name, so a new width needs a drawing
    // of that name. Half the remainder on the left keeps the card turning about its middle: 58
    // starts at 7, and 4 starts at 34.
    for (int bw : {58, 36, 16, 4}) {
        FrameDesc f;
        f.art.push_back(piece("cards/card_back_w" + std::to_string(bw) + ".svg", (kCardW - bw) / 2, 0, bw, kCardH));
        cls.frames.push_back(f);
    }
    for (int fw : {16, 39, 62}) {
        FrameDesc f;
        f.art.push_back(piece("cards/card_face_w" + std::to_string(fw) + ".svg", (kCardW - fw) / 2, 0, fw, kCardH));
        // Frames 6 to 9 place the same class under the same name, so card_mc can be reached before
        // the face is wide enough to read. Frames 1 to 5 have no card_mc at all.
        ChildDesc face = child("CardsBonusCardFace", "card_mc");
        face.visible = false;
        f.children.push_back(face);
        cls.frames.push_back(f);
    }
    FrameDesc shown;
    shown.children.push_back(child("CardsBonusCardFace", "card_mc"));
    // Of the nine frames only this last one carries the stop flag.
    shown.stop = true;
    cls.frames.push_back(shown);
    return cls;
}

ClipClass table() {
    ClipClass cls;
    cls.name = "CardsBonusTable";
    for (int k = 1; k <= 4; ++k) {
        FrameDesc f;
        f.art.push_back(piece("cards/table_" + std::to_string(k) + ".svg", 0, 0, 352, 468));
        cls.frames.push_back(f);
    }
    return cls;
}

// The title stands on the ticket's light upper half: the pale silver and gold
// tickets take dark ink without a shadow, the darker ones white with a shadow.
ClipClass ticket(const std::string& kind, const std::string& title, Color titleColor, bool shadow = true) {
    FrameDesc f;
    f.art.push_back(piece("cards/ticket_" + kind + ".svg", 0, 0, 250, 60));
    f.texts.push_back(
        text("title_txt", 72, 7, 168, style(17, titleColor, TextAlign::Left, true, shadow), title));
    std::string cls = "CardsBonusTicket";
    // Raises the first letter by ASCII arithmetic, so kind must be non-empty and start with a
    // lowercase letter: "free" gives CardsBonusTicketFree, the name page() asks for. The lowercase
    // kind is still needed for the file name.
    cls += static_cast<char>(kind[0] - 'a' + 'A');
    cls += kind.substr(1);
    return single(cls, f);
}

// Frame 1 unused, 2 ready, 3 counting down (time_txt), 4 no server time.
ClipClass freeLabel() {
    ClipClass cls;
    cls.name = "CardsBonusFreeLabel";
    FrameDesc blank;
    FrameDesc ready;
    ready.texts.push_back(text("state_txt", 0, 0, 168, style(13, kGold, TextAlign::Left), "READY - PLAY NOW!"));
    FrameDesc counting;
    counting.texts.push_back(text("state_txt", 0, 1, 70, style(11, kWhite, TextAlign::Left), "NEXT IN"));
    TextStyle clock = style(15, kWhite, TextAlign::Left);
    // Fixed-width digits keep the clock from shifting sideways as it counts.
    clock.mono = true;
    counting.texts.push_back(text("time_txt", 62, -1, 106, clock));
    FrameDesc waiting;
    waiting.texts.push_back(text("state_txt", 0, 1, 168, style(11, hex(0xd8f0e0), TextAlign::Left), "WAITING FOR CLOCK"));
    cls.frames = {blank, ready, counting, waiting};
    return cls;
}

// Keeps the numbering of freeLabel: frame 1 is blank and frame 2 says the ticket can be played.
ClipClass paidLabel(const std::string& name, const std::string& caption) {
    ClipClass cls;
    cls.name = name;
    FrameDesc blank;
    FrameDesc shown;
    shown.texts.push_back(text("state_txt", 0, 1, 168, style(11, kWhite, TextAlign::Left), caption));
    cls.frames = {blank, shown};
    return cls;
}

// Frame 1 the plain panel; 2-4 light the bronze, silver or gold column.
ClipClass multipliersBackground() {
    ClipClass cls;
    cls.name = "CardsBonusMultipliersBg";
    for (int k = 1; k <= 4; ++k) {
        FrameDesc f;
        f.art.push_back(piece("cards/mult_panel.svg", 0, 0, 256, 62));
        // Frame k lights column k - 2, so the strips start at 2, 86 and 170. The step of 84 is the
        // column step in multipliers(), and the two must change together.
        if (k > 1) f.art.push_back(piece("cards/mult_hi.svg", 2 + 84 * (k - 2), 3, 84, 56));
        cls.frames.push_back(f);
    }
    return cls;
}

ClipClass multipliers() {
    FrameDesc f;
    f.children.push_back(child("CardsBonusMultipliersBg", "background_mc"));
    const char* names[] = {"BRONZE", "SILVER", "GOLD"};
    const char* fields[] = {"bronze_txt", "silver_txt", "gold_txt"};
    const Color colours[] = {hex(0xf0a070), hex(0xe0e8f4), kGold};
    for (int i = 0; i < 3; ++i) {
        // Columns start at 4, 88 and 172. Within each, the "x" sits at the left and the number
        // field starts 14 in, ending at the column's right edge, 80 from its start.
        const double x = 4 + 84 * i;
        f.texts.push_back(text(std::string(names[i]) + "_name_txt", x, 9, 80, style(10, colours[i]), names[i]));
        f.texts.push_back(text(fields[i], x + 14, 25, 66, style(22, kWhite, TextAlign::Center)));
        f.texts.push_back(text(std::string(names[i]) + "_x_txt", x + 4, 31, 20, style(14, colours[i]), "x"));
    }
    return single("CardsBonusMultipliers", f);
}

ClipClass button(const std::string& name, const std::string& svg, double w, double h, const std::string& caption,
                 double size) {
    FrameDesc f;
    f.art.push_back(piece(svg, 0, 0, w, h));
    // Counts a line of text as 1.25 times its size and sets it 2 above the true middle: a height
    // of 44 with size 16 gives (44 - 4 - 20) / 2 = 10, where the middle would be 12.
    f.texts.push_back(text("caption_txt", 0, (h - 4 - size * 1.25) / 2, w, style(size, kWhite), caption));
    return single(name, f);
}

ClipClass message() {
    FrameDesc f;
    f.art.push_back(piece("cards/message.svg", 0, 0, 310, 196));
    // The collect button goes by the instance name close_mc. The two buttons are 128 wide with 10
    // between them and 22 left at either side of the panel.
    f.children.push_back(child("CardsBonusCollectBtn", "close_mc", 22, 130));
    f.children.push_back(child("CardsBonusDoubleBtn", "double_mc", 160, 130));
    f.texts.push_back(text("title_txt", 10, 20, 286, style(30, kGold), "YOU WIN!"));
    // Wide enough for the longest prize line, "1000 x 150 = 150000", on one line.
    f.texts.push_back(text("win_txt", 16, 80, 274, style(20, kWhite)));
    return single("CardsBonusMessage", f);
}

ClipClass prompt() {
    FrameDesc f;
    f.texts.push_back(text("prompt_txt", 20, 190, 312, style(24, kGold), "CHOOSE A TICKET"));
    f.texts.push_back(text("prompt_sub_txt", 20, 228, 312, style(13, kPaleGold), "THEN PICK 1 OF 16 CARDS"));
    return single("CardsBonusPrompt", f);
}

ClipClass page() {
    FrameDesc f;
    f.rects.push_back(rect(0, 0, 640, 480, hex(0x0a020e)));
    f.art.push_back(piece("cards/bg.svg", 0, 0, 640, 480));
    f.art.push_back(piece("cards/balance_panel.svg", 11, 46, 256, 54));

    f.children.push_back(child("CardsBonusTable", "cards_background_mc", kTableX, kTableY));
    f.children.push_back(child("CardsBonusCardsLayer", "cards_layer_mc", kTableX + kGridX, kTableY + kGridY));
    // Until a ticket is played, the felt says what to do.
    f.children.push_back(child("CardsBonusPrompt", "prompt_mc", kTableX, kTableY));
    const char* kinds[] = {"Free", "Bronze", "Silver", "Gold"};
    const char* names[] = {"free", "bronze", "silver", "gold"};
    for (int i = 0; i < 4; ++i) {
        const double y = kTicketY + kTicketStep * i;
        f.children.push_back(child(std::string("CardsBonusTicket") + kinds[i], std::string(names[i]) + "_btn_mc",
                                   kPanelX, y));
    }
    // The labels are separate children placed over the tickets, 72 in and 31 down, which lines
    // them up under the ticket's title. Only the free ticket has a label class with a countdown.
    for (int i = 0; i < 4; ++i) {
        const double y = kTicketY + kTicketStep * i + 31;
        const std::string cls = i == 0 ? "CardsBonusFreeLabel" : std::string("CardsBonusLabel") + kinds[i];
        f.children.push_back(child(cls, std::string(names[i]) + "_lbl_mc", kPanelX + 72, y));
    }
    f.children.push_back(child("CardsBonusMultipliers", "multipliers_mc", 11, 370));
    f.children.push_back(child("CardsBonusBackBtn", "back_btn_mc", kPanelX, 436));
    // Comes last among the children so that it lies over the felt, the cards and the prompt. It is
    // not marked hidden here, unlike the face in the card's turning frames.
    f.children.push_back(child("CardsBonusMessage", "message_mc", kMessageX, kMessageY));

    f.texts.push_back(text("title_txt", 12, 13, 254, style(24, kGold), "CARD BONUS"));
    f.texts.push_back(text("balance_label_txt", 24, 50, 120, style(11, kPaleGold, TextAlign::Left), "BALANCE"));
    f.texts.push_back(text("balance_txt", 24, 68, 230, style(22, kGold, TextAlign::Right), "0"));
    f.texts.push_back(text("multipliers_label_txt", 12, 352, 254, style(11, kPaleGold), "PRIZE = CARD VALUE x MULTIPLIER"));
    f.texts.push_back(text("hint_txt", 146, 442, 120, style(11, kDimGold, TextAlign::Center, false), "PICK 1 OF 16"));
    return single("CardsBonus", f);
}

}  // namespace

// Parts are defined before the clips that place them, with the page last. CardsBonusCard and the
// focus rings are placed by no clip here and have to be created by class name.
void registerCardsBonusArt() {
    ClipRegistry::define(cardValue());
    ClipRegistry::define(cardFace());
    ClipRegistry::define(card());
    ClipRegistry::define(table());
    // An empty holder at the grid's corner, so positions inside it count from 302, 25 on the page.
    ClipRegistry::define(container("CardsBonusCardsLayer"));
    ClipRegistry::define(ticket("free", "FREE TICKET", kWhite));
    ClipRegistry::define(ticket("bronze", "BRONZE TICKET", kWhite));
    ClipRegistry::define(ticket("silver", "SILVER TICKET", hex(0x26324a), false));
    ClipRegistry::define(ticket("gold", "GOLD TICKET", hex(0x5a3200), false));
    ClipRegistry::define(freeLabel());
    // Each paid ticket has its own class because page() forms the name from the ticket's kind,
    // even though the captions are alike.
    ClipRegistry::define(paidLabel("CardsBonusLabelBronze", "PLAY ANY TIME"));
    ClipRegistry::define(paidLabel("CardsBonusLabelSilver", "PLAY ANY TIME"));
    ClipRegistry::define(paidLabel("CardsBonusLabelGold", "PLAY ANY TIME"));
    ClipRegistry::define(multipliersBackground());
    ClipRegistry::define(multipliers());
    ClipRegistry::define(button("CardsBonusBackBtn", "cards/btn_back.svg", 124, 40, "< LOBBY", 15));
    ClipRegistry::define(button("CardsBonusCollectBtn", "cards/btn_collect.svg", 128, 44, "COLLECT", 16));
    ClipRegistry::define(button("CardsBonusDoubleBtn", "cards/btn_double.svg", 128, 44, "DOUBLE", 16));
    ClipRegistry::define(message());
    ClipRegistry::define(prompt());
    // The keyboard's highlight on the tickets, the back button, the cards and the message's buttons.
    ClipRegistry::define(focusRing("CardsTicketRing", 250, 60));
    // Ring sizes repeat the sizes of the clips they surround, so resizing a button or ticket means
    // changing its ring too.
    ClipRegistry::define(focusRing("CardsBackRing", 124, 40));
    ClipRegistry::define(focusRing("CardsCardRing", kCardW, kCardH));
    ClipRegistry::define(focusRing("CardsMessageButtonRing", 128, 44));
    ClipRegistry::define(page());
}

}  // namespace vs
