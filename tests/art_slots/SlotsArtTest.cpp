// The slot art's contract with the engine: class names, frames, labels and
// the named children the pages drive, and the SVG files behind them.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "platform/display/ClipRegistry.h"
#include "support/SvgLint.h"
#include "slots/engine/art/SlotsArt.h"
#include "slots/games/lumarel/art/LumarelArt.h"

namespace vs {
namespace {

// Lumarel's pays and lines, written out here so that the art is checked
// against the game's rules and not against itself.
constexpr std::array<std::array<int, 5>, 13> kPays = {{{0, 2, 5, 25, 100},
                                                       {0, 0, 5, 25, 100},
                                                       {0, 0, 5, 25, 100},
                                                       {0, 0, 5, 25, 100},
                                                       {0, 0, 10, 50, 125},
                                                       {0, 0, 10, 50, 125},
                                                       {0, 0, 15, 75, 250},
                                                       {0, 0, 15, 75, 250},
                                                       {0, 0, 20, 100, 400},
                                                       {0, 2, 25, 125, 750},
                                                       {0, 2, 25, 125, 750},
                                                       {0, 10, 250, 2500, 9000},
                                                       {0, 2, 5, 20, 500}}};
constexpr std::array<std::array<int, 5>, 9> kLines = {{{1, 1, 1, 1, 1},
                                                       {0, 0, 0, 0, 0},
                                                       {2, 2, 2, 2, 2},
                                                       {0, 1, 2, 1, 0},
                                                       {2, 1, 0, 1, 2},
                                                       {1, 0, 0, 0, 1},
                                                       {1, 2, 2, 2, 1},
                                                       {0, 0, 1, 2, 2},
                                                       {2, 2, 1, 0, 0}}};

// Clip classes live in one registry shared by the whole process, so the fixture empties it around
// each test and fills it with just the engine's slot art and Lumarel's.
class SlotsArt : public ::testing::Test {
protected:
    void SetUp() override {
        // Resetting before registering keeps out classes left by other suites; they would
        // otherwise count towards the path total that the last test checks.
        ClipRegistry::reset();
        registerSlotsArt();
        registerLumarelArt();
    }
    void TearDown() override { ClipRegistry::reset(); }

    // EXPECT does not stop the helper, so an unregistered class is reported by its name before the
    // registry is asked to make it.
    static Clip::Ptr make(const std::string& cls) {
        EXPECT_TRUE(ClipRegistry::has(cls)) << cls;
        return ClipRegistry::make(cls);
    }
    // The ASSERT leaves only this helper, not the test that called it. A missing field is
    // therefore reported and the caller goes on to check the remaining ones.
    static void expectText(const Clip& parent, const std::string& name) {
        Clip* c = parent.child(name);
        ASSERT_NE(c, nullptr) << name << " in " << parent.className();
        EXPECT_TRUE(c->isText()) << name;
    }
};

TEST_F(SlotsArt, GamePageHasEveryPlacedElementInDrawingOrder) {
    auto page = make("LumarelGame");
    const Rect b = page->localBounds();
    EXPECT_DOUBLE_EQ(b.w, 640);
    EXPECT_DOUBLE_EQ(b.h, 480);

    for (const char* t : {"credits_txt", "denomination_txt", "bet_line_txt", "lines_bet_txt", "total_bet_txt", "win_txt",
                          "win_action_type_txt", "win_action_paid_txt"})
        expectText(*page, t);
    // Each pair is an instance name on the page and the class it must be made from; both matter,
    // since a right name on the wrong class would lack the expected frames and children.
    const std::pair<const char*, const char*> clips[] = {
        {"slots_mc", "SlotsReels"},       {"lines_win_mc", "LinesLayer"},     {"lines_bet_mc", "LinesBetLayer"},
        {"currency_mc", "CurrencySign"},  {"denomination_btn", "DenominationBtn"}, {"auto_mc", "AutoPlayBadge"},
        {"message_mc", "SlotMessage"},    {"main_bonus_message_mc", "LumarelBonusMessage"},
        {"red_bonus_message_mc", "LumarelBonusBanner"}, {"gamble_layer_mc", "GambleLayer"},
        {"pay_table_layer_mc", "PayTableLayer"}};
    for (auto [name, cls] : clips) {
        Clip* c = page->child(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_EQ(c->className(), cls) << name;
    }

    Clip& reels = page->require("slots_mc");
    EXPECT_DOUBLE_EQ(reels.x(), 42);
    EXPECT_DOUBLE_EQ(reels.y(), 70);
    ASSERT_NE(reels.child("slots_layer"), nullptr);
    // The art supplies this layer with no children of its own.
    EXPECT_EQ(reels.child("slots_layer")->numChildren(), 0);
    // The line layers share the reels' origin because their marks are measured from the window's
    // corner, not the page's. The mark for reel 1 centres at x 164 in its layer, which is x 206 on
    // the page, over the symbol only while both origins are 42.
    for (const char* layer : {"lines_win_mc", "lines_bet_mc"}) {
        EXPECT_DOUBLE_EQ(page->require(layer).x(), 42) << layer;
        EXPECT_DOUBLE_EQ(page->require(layer).y(), 70) << layer;
    }
    for (const char* layer : {"gamble_layer_mc", "pay_table_layer_mc"}) {
        EXPECT_DOUBLE_EQ(page->require(layer).x(), 0) << layer;
        EXPECT_DOUBLE_EQ(page->require(layer).y(), 0) << layer;
    }

    // Nothing clips: opaque bars above the reels and lines must hide the
    // symbols that wait above and below the window.
    auto at = [&](const char* n) { return page->childIndex(&page->require(n)); };
    Clip& top = page->require("top_bar_mc");
    Clip& console = page->require("console_mc");
    // A higher child index is drawn later and so lies on top: reels first, then the winning lines,
    // then the two bars.
    EXPECT_GT(page->childIndex(&top), at("lines_win_mc"));
    EXPECT_GT(page->childIndex(&console), at("lines_win_mc"));
    EXPECT_GT(at("lines_win_mc"), at("slots_mc"));
    // The window starts at y 70, so the top bar has to cover 0 to 70. Its drawing may begin at an
    // offset inside the clip, which is why the next check adds the clip's position to the bounds'
    // own y.
    EXPECT_GE(top.localBounds().h, 70);
    EXPECT_DOUBLE_EQ(top.y() + top.localBounds().y, 0);
    // Three rows of 100 starting at 70 end at 370. The console has to begin there or higher and
    // reach the page's bottom at 480, or waiting symbols would show in a gap.
    EXPECT_LE(console.y(), 370);
    EXPECT_GE(console.y() + console.localBounds().h, 480);
    EXPECT_GE(top.localBounds().w, 640);
    EXPECT_GE(console.localBounds().w, 640);

    // The console values sit under the double-up and pay-table layers, which
    // sit under nothing but the messages.
    EXPECT_GT(at("gamble_layer_mc"), at("credits_txt"));
    EXPECT_GT(at("gamble_layer_mc"), at("win_txt"));
    EXPECT_GT(at("message_mc"), at("gamble_layer_mc"));
    // The last index is the topmost child, so an open pay table covers everything else on the
    // page, message_mc included.
    EXPECT_EQ(at("pay_table_layer_mc"), page->numChildren() - 1);
}

// Which children exist depends on the current frame, so each lookup comes after the gotoAndStop
// that brings its frame up; a pointer should not be carried from one frame to another.
TEST_F(SlotsArt, MessageClipFramesCarryTheFieldsTheEngineWrites) {
    auto msg = make("SlotMessage");
    ASSERT_EQ(msg->totalFrames(), 8);
    msg->gotoAndStop(1);
    expectText(*msg, "message_txt");
    msg->gotoAndStop(4);
    expectText(*msg, "multi_txt");
    msg->gotoAndStop(7);
    Clip* prompt = msg->child("message_mc");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->currentFrame(), 1);
    EXPECT_FALSE(prompt->isPlaying());
    EXPECT_EQ(prompt->frameOfLabel("f1"), 2);
    prompt->gotoAndPlay("f1");
    // Three full passes take the prompt beyond its last frame several times; an animation that
    // ended in a stop would no longer be playing.
    for (int i = 0; i < 3 * prompt->totalFrames(); ++i) prompt->advanceFrame();
    EXPECT_TRUE(prompt->isPlaying()) << "the press prompt blinks until the player presses";

    auto currency = make("CurrencySign");
    EXPECT_EQ(currency->totalFrames(), 3);

    auto bonus = make("LumarelBonusMessage");
    ASSERT_GT(bonus->numChildren(), 0);
    Clip* inner = bonus->childAt(0);
    EXPECT_EQ(inner->name(), "message_mc");
    ASSERT_EQ(inner->totalFrames(), 3);
    inner->gotoAndStop(2);
    expectText(*inner, "win_txt");
}

TEST_F(SlotsArt, SymbolClipHasThirteenDistinctSymbolsWithLoopingWinAnimations) {
    auto slot = make("LumarelSlot");
    ASSERT_EQ(slot->totalFrames(), 13);
    std::set<std::string> drawings;
    for (int s = 0; s < 13; ++s) {
        // Frames count from 1 and symbols from 0, so symbol 12 is on frame 13.
        slot->gotoAndStop(s + 1);
        EXPECT_DOUBLE_EQ(slot->localBounds().w, 100) << s;
        EXPECT_DOUBLE_EQ(slot->localBounds().h, 100) << s;
        ASSERT_GT(slot->numChildren(), 0) << s;
        Clip* anim = slot->childAt(0);
        EXPECT_EQ(anim->frameOfLabel("f1"), 2) << s;
        EXPECT_FALSE(anim->isPlaying()) << s;
        ASSERT_FALSE(anim->frameDesc()->art.empty());
        // Taken while the animation still rests, before gotoAndPlay moves it to another frame with
        // other art. The topmost piece identifies the symbol, since lower pieces may be common to
        // several.
        drawings.insert(anim->frameDesc()->art.back().svg);

        anim->gotoAndPlay("f1");
        EXPECT_GE(anim->totalFrames(), 11) << s;
        for (int i = 0; i < 2 * anim->totalFrames(); ++i) anim->advanceFrame();
        EXPECT_TRUE(anim->isPlaying()) << "win animation of symbol " << s << " loops";
    }
    // The set drops duplicates, so 13 entries prove that no two symbols share a drawing.
    EXPECT_EQ(drawings.size(), 13u);
}

TEST_F(SlotsArt, PayLinesMarkTheSymbolsOfEachLineUpToTheRunLength) {
    auto lines = make("CommonGameLines");
    auto bets = make("CommonGameLinesBet");
    ASSERT_EQ(lines->totalFrames(), 9);
    ASSERT_EQ(bets->totalFrames(), 9);
    for (int n = 1; n <= 9; ++n) {
        lines->gotoAndStop(n);
        ASSERT_GT(lines->numChildren(), 0) << n;
        Clip* mark = lines->childAt(0)->child("line_mc");
        ASSERT_NE(mark, nullptr) << n;
        ASSERT_EQ(mark->totalFrames(), 6) << n;
        // Frame k + 1 marks a run of k symbols: the line itself plus k boxes. Frame 1 holds the
        // bare line, frame 4 the line and three boxes.
        for (int k = 0; k <= 5; ++k) {
            mark->gotoAndStop(k + 1);
            const auto& art = mark->frameDesc()->art;
            // An ASSERT, because the loop below indexes the pieces up to art[k].
            ASSERT_EQ(art.size(), static_cast<std::size_t>(1 + k)) << "line " << n << " frame " << k + 1;
            for (int reel = 0; reel < k; ++reel) {
                const ArtPiece& box = art[1 + reel];
                // Reels repeat every 114 units and a symbol is 100 wide, so the centres fall at
                // 50, 164, 278, 392 and 506. The window's right edge is 4 * 114 + 100 = 556, the
                // limit used for the right tab further down.
                EXPECT_DOUBLE_EQ(box.x + box.w / 2, 114 * reel + 50) << "line " << n << " reel " << reel;
                EXPECT_DOUBLE_EQ(box.y + box.h / 2, 100 * kLines[n - 1][reel] + 50) << "line " << n << " reel " << reel;
            }
        }

        bets->gotoAndStop(n);
        ASSERT_GT(bets->numChildren(), 0) << n;
        expectText(*bets->childAt(0), "left_txt");
        expectText(*bets->childAt(0), "right_txt");
        // Tabs stand beside the window, at the height where the line starts and ends.
        Clip& left = bets->childAt(0)->require("left_txt");
        Clip& right = bets->childAt(0)->require("right_txt");
        EXPECT_LT(left.x() + left.textDesc().w, 0) << n;
        EXPECT_GT(right.x(), 556) << n;
        // Adding 7 before dividing lets a tab start slightly above its row's top edge: any y from
        // 93 up to but not including 193 gives row 1.
        EXPECT_EQ(static_cast<int>((left.y() + 7) / 100), kLines[n - 1][0]) << n;
        EXPECT_EQ(static_cast<int>((right.y() + 7) / 100), kLines[n - 1][4]) << n;
    }
}

TEST_F(SlotsArt, GamblePanelHasCardButtonsAmountsAndHistory) {
    auto gamble = make("LumarelGamble");
    EXPECT_DOUBLE_EQ(gamble->localBounds().w, 640);
    for (const char* c : {"card_mc", "select_red_mc", "select_black_mc", "red_btn", "black_btn"})
        EXPECT_NE(gamble->child(c), nullptr) << c;
    expectText(*gamble, "gamble_win_txt");
    expectText(*gamble, "gamble_amount_txt");
    for (int i = 0; i < 6; ++i) {
        Clip* icon = gamble->child("card_icon_" + std::to_string(i));
        ASSERT_NE(icon, nullptr) << i;
        EXPECT_EQ(icon->totalFrames(), 4);
    }

    // Frame 1 is the hidden card and frames 2 to 5 are the faces, which must all use different
    // drawings.
    Clip& card = gamble->require("card_mc");
    ASSERT_EQ(card.totalFrames(), 5);
    card.gotoAndStop(1);
    ASSERT_GT(card.numChildren(), 0);
    EXPECT_GT(card.childAt(0)->totalFrames(), 1) << "the hidden card animates";
    std::set<std::string> faces;
    for (int f = 2; f <= 5; ++f) {
        card.gotoAndStop(f);
        ASSERT_FALSE(card.frameDesc()->art.empty());
        faces.insert(card.frameDesc()->art[0].svg);
    }
    EXPECT_EQ(faces.size(), 4u);
    card.gotoAndStop(1);
    EXPECT_GT(card.numChildren(), 0) << "the back comes back after a face";
}

TEST_F(SlotsArt, PayTableHasAFieldForEveryPayingCombination) {
    auto table = make("LumarelPayTable");
    for (int r = 0; r < 13; ++r) {
        for (int n = 1; n <= 5; ++n) {
            const std::string base = "slot_" + std::to_string(r) + "_" + std::to_string(n);
            const bool pays = kPays[r][n - 1] != 0;
            const bool ordinary = r < 11;
            // Comparing presence with pays works both ways: a missing field fails, and so does a
            // field for a combination that pays nothing. Row 0 pays 0 for one symbol and 2 for
            // two, so slot_0_1_txt must be absent and slot_0_2_txt present.
            EXPECT_EQ(table->child(base + "_txt") != nullptr, pays) << base;
            // Rows 11 and 12 have no doubled field even where they pay: slot_11_2_txt exists for
            // its 10, slot_11_2_double_txt must not.
            EXPECT_EQ(table->child(base + "_double_txt") != nullptr, pays && ordinary) << base;
            if (pays) expectText(*table, base + "_txt");
        }
    }
    auto info = make("LumarelInfo");
    EXPECT_DOUBLE_EQ(info->localBounds().w, 640);
    EXPECT_DOUBLE_EQ(info->localBounds().h, 480);
}

// The rasteriser silently drops or greys what it does not support; a drawing
// that uses any of it would ship looking broken.
TEST_F(SlotsArt, EveryDrawingExistsAndUsesOnlyWhatTheRasteriserDraws) {
    const auto paths = ClipRegistry::allArtPaths();
    // Without a minimum, an empty list would skip the loop below and pass.
    ASSERT_GT(paths.size(), 50u);
    for (const auto& p : paths) test::expectDrawable(p);
}

}  // namespace
}  // namespace vs
