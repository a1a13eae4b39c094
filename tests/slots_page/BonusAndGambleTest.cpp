// The double-up, the free-games bonus with a retrigger and the info pages of
// the Lumarel page, played through the control bank on the virtual clock.

#include <algorithm>

#include "SlotPageFixture.h"
#include "slots/engine/DoubleUpRules.h"

namespace vs::test {
namespace {

// Helpers for tests that start from a waiting win: `openGamble` needs one, since it goes through
// button 8 and expects the choice to open.
class GamblePageTest : public SlotPageTest {
protected:
    // The panel slides in for twelve ticks and opens the choice on the thirteenth.
    void openGamble() {
        app.press(8);
        EXPECT_EQ(status(), GameStatus::busy);
        app.advance((kSlideTicks - 1) * kSlideTick);
        // The panel already stands in its final place here while the page is still busy. The
        // choice opens one tick later, so position alone does not tell whether a guess is
        // accepted.
        EXPECT_EQ(app.find("gamble_layer_mc")->x(), 0);
        EXPECT_EQ(status(), GameStatus::busy);
        app.advance(kSlideTick);
        ASSERT_EQ(status(), GameStatus::gamble);
        EXPECT_EQ(messageFrame(), 8);
    }
    // Returns the first playing picture, searching reel by reel, or null when none plays. Callers
    // compare the pointer to see whether the pulse has moved to another symbol.
    const Clip* pulsingClip() {
        for (int reel = 0; reel < 5; ++reel)
            for (int k = 0; k < 4; ++k)
                if (Clip* anim = page()->symbolClip(reel, k)->childAt(0); anim && anim->isPlaying()) return anim;
        // Reached when no reel has a playing picture; a symbol clip without a child is passed over
        // by the null check in the loop.
        return nullptr;
    }
    int gambleClips() { return app.find("gamble_layer_mc")->numChildren(); }
    // Symbol clips of the reels whose win picture plays.
    int pulsingSymbols() {
        int n = 0;
        for (int reel = 0; reel < 5; ++reel)
            for (int k = 0; k < 4; ++k)
                if (Clip* anim = page()->symbolClip(reel, k)->childAt(0); anim && anim->isPlaying()) ++n;
        return n;
    }
};

// The win doubles from 5 through 10, 20, 40 and 80 to 160. The fifth right guess ends the
// double-up by itself, so the test presses nothing to collect.
TEST_F(GamblePageTest, FiveRightGuessesMakeThirtyTwoTimesTheWinAndTakeIt) {
    winFive();
    openGamble();
    EXPECT_EQ(app.text("gamble_amount_txt"), "5");
    EXPECT_EQ(app.text("gamble_win_txt"), "10");
    queuePooled({0.1, 0.1, 0.1, 0.1, 0.1});  // 11: below 47.5
    for (int step = 1; step <= 5; ++step) {
        // Odd steps pick red with button 2, even steps black with button 6, so both colours are
        // seen to win.
        app.press(step % 2 ? 2 : 6);
        EXPECT_EQ(record().gamble, step);
        const int card = record().gambleIcons.front();
        // Cards 0 and 1 are red, 2 and 3 are black, so halving the number gives the colour. The
        // newest card is at the front, and the list stays at six as cards are added.
        EXPECT_EQ(card / 2, step % 2 ? 0 : 1) << "the card has the colour picked";
        EXPECT_EQ(record().gambleIcons.size(), 6u);
        EXPECT_EQ(app.text("win_txt"), "WIN " + std::to_string(5 << step));
        // This field shows what the next guess can win: with 10 already won it reads 20.
        if (step == 1) { EXPECT_EQ(app.text("gamble_win_txt"), "20"); }
        EXPECT_EQ(cueCount("SoundGambleWin" + std::to_string(step)), 1);
        // If this press got through, it would take the win early and the page would not be back at
        // the choice after the wait.
        app.press(7);  // blocked while the card shows
        app.advance(600);
        if (step < 5) { EXPECT_EQ(status(), GameStatus::gamble); }
    }
    EXPECT_EQ(record().paid(), 160);
    EXPECT_EQ(gambleClips(), 0);
    EXPECT_EQ(status(), GameStatus::busy);  // taken without a press
    app.advance(60 * kTick);
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(pulsingSymbols(), 0) << "the collected win comes to rest";
    EXPECT_EQ(messageFrame(), 5);
    // Of 100 credits one went on the bet, which leaves 99, and the terminal counts ten units to a
    // credit: (99 + 160) x 10 = 2590.
    EXPECT_EQ(app.terminal().credits(), (99 + 160) * 10);
    EXPECT_EQ(app.text("win_txt"), "WINNER PAID 160");
}

TEST_F(GamblePageTest, AWrongGuessLosesTheWin) {
    winFive();
    // The waiting win's three symbols pulse one at a time, in turn.
    EXPECT_EQ(pulsingSymbols(), 1);
    const Clip* first = pulsingClip();
    app.advance(467);
    EXPECT_EQ(pulsingSymbols(), 1);
    EXPECT_NE(pulsingClip(), first) << "the pulse moved on";
    openGamble();
    // Read after the panel has opened, so the comparison below covers the guess alone: losing must
    // leave the pool exactly as it was.
    const double poolBefore = app.terminal().maxWin;
    // The value 0.9 becomes 91, above the 47.5 that a winning chance has to stay below.
    queuePooled({0.9});  // 91
    app.press(6);
    EXPECT_EQ(record().paid(), 0);
    // Button 6 picked black, so a lost guess has to show a red card, 0 or 1.
    EXPECT_EQ(record().gambleIcons.front() / 2, 0) << "the colour not picked";
    EXPECT_EQ(app.text("win_txt"), "");
    EXPECT_EQ(app.text("gamble_amount_txt"), "0");
    EXPECT_EQ(app.text("gamble_win_txt"), "0");
    app.advance(600);
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(messageFrame(), 5);
    EXPECT_EQ(gambleClips(), 0);
    EXPECT_EQ(pulsingSymbols(), 0) << "a lost win no longer shows as won";
    EXPECT_EQ(app.terminal().maxWin, poolBefore);
    // The bet is all that has left the account: 1000 - 10 = 990. The win was never added, so
    // losing it takes nothing back.
    EXPECT_EQ(app.terminal().credits(), 990);
}

// A chosen card: the guess and the card shown, with the pool covering the
// doubled win or not.
struct ChosenCard {
    // Becomes the last part of the test's name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name;
    int choice;
    int card;
    // When false, the test lowers the pool to 99 before the guess, one short of what a doubled win
    // of 5 needs.
    bool poolPays;
};

// `GamblePageTest` is already a test fixture, so the parameter comes in through the interface
// class instead of a second fixture base.
class ChosenCardTest : public GamblePageTest, public ::testing::WithParamInterface<ChosenCard> {};

TEST_P(ChosenCardTest, TheGuessShowsTheChosenCard) {
    const ChosenCard& c = GetParam();
    winFive();
    openGamble();
    // This has to come before the draws are worked out, because they depend on the pool: with 99
    // the guess is lost whatever the chance.
    if (!c.poolPays) app.terminal().maxWin = 99;
    // Works backwards from the card wanted to the random values that make the page show it. An
    // error here means that no such values exist.
    const chosen::Result r = chosen::doubleUpDraws(record().paid(), 10, app.terminal().maxWin, 95, c.choice, c.card);
    ASSERT_TRUE(r.ok()) << r.error;
    queue(r.draws);
    app.press(c.choice == doubleUp::Red ? 2 : 6);
    const bool won = doubleUp::colourOf(c.card) == c.choice;
    EXPECT_EQ(record().gambleIcons.front(), c.card);
    // Clip frames count from 1 and the first is not one of the cards, so cards 0 to 3 are on
    // frames 2 to 5.
    EXPECT_EQ(app.find("card_mc")->currentFrame(), c.card + 2);
    EXPECT_EQ(record().paid(), won ? 10 : 0);
    // The draws come from two queues and both must be empty. A value left over would mean that the
    // page drew less than the calculation expects.
    EXPECT_EQ(Common::queuedPooled() + app.random->left(), 0u) << "every chosen draw was made";
}

// The cases cover all four suits, with a win and a loss for both colours. The last one loses
// because of the pool, so its card is of the other colour.
INSTANTIATE_TEST_SUITE_P(
    Cards, ChosenCardTest,
    ::testing::Values(ChosenCard{"RedOnHearts", doubleUp::Red, doubleUp::Hearts, true},
                      ChosenCard{"RedOnDiamonds", doubleUp::Red, doubleUp::Diamonds, true},
                      ChosenCard{"RedOnClubs", doubleUp::Red, doubleUp::Clubs, true},
                      ChosenCard{"BlackOnSpades", doubleUp::Black, doubleUp::Spades, true},
                      ChosenCard{"BlackOnHearts", doubleUp::Black, doubleUp::Hearts, true},
                      ChosenCard{"RedOnSpadesThePoolCannotPay", doubleUp::Red, doubleUp::Spades, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The doubled win is 5 x 10 x 2 = 100 units. A pool of 99 leaves no way to show a red card on a
// red guess, while exactly 100 is enough.
TEST(ChosenCards, AGuessThePoolCannotPayNeverShowsItsColour) {
    const chosen::Result r = chosen::doubleUpDraws(5, 10, 99, 95, doubleUp::Red, doubleUp::Hearts);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(chosen::doubleUpDraws(5, 10, 100, 95, doubleUp::Red, doubleUp::Hearts).ok());
}

TEST_F(GamblePageTest, AGuessThePoolCannotPayIsLostWithoutADraw) {
    winFive();
    openGamble();
    app.terminal().maxWin = 99;  // 5 x 10 x 2 = 100 is more
    queuePooled({0.1});  // a chance that would win
    app.press(2);
    // The queued value would have won, so finding it still there shows that the pool was checked
    // before any chance was drawn.
    EXPECT_EQ(Common::queuedPooled(), 1u) << "no chance was drawn";
    EXPECT_EQ(record().paid(), 0);
    EXPECT_EQ(record().gambleIcons.front() / 2, 1);
}

TEST_F(SlotPageTest, FreeGamesWithARetrigger) {
    open(100);
    app.press(2);
    nextSpin(kTrigger);
    app.press(7);
    // The award is on the record as soon as the spin starts, before the reels have stopped.
    EXPECT_EQ(record().freeGames, 15);
    spinToEnd();
    // Three bonus symbols land, one cue for each. Adding the counts leaves open which of the three
    // sounds played for which reel.
    EXPECT_EQ(cueCount("SoundLMBonusSlot1") + cueCount("SoundLMBonusSlot2") + cueCount("SoundLMBonusSlot3"), 3);
    EXPECT_EQ(app.text("win_action_type_txt"), "SCATTER PAYS");
    app.advance(743);
    EXPECT_EQ(status(), GameStatus::busy);
    EXPECT_EQ(messageFrame(), 7);
    EXPECT_TRUE(app.visible("main_bonus_message_mc"));
    EXPECT_EQ(app.frame("main_bonus_message_mc.message_mc"), 1);
    EXPECT_EQ(cueCount("SoundLMBonusStart"), 1);
    app.advance(3100);
    ASSERT_EQ(status(), GameStatus::bonusWaits);

    // Fourteen free spins without a win, then a retrigger on the fifteenth.
    nextSpins(15, 15, [&](int i) { return i < 14 ? noWinScreen() : kTrigger; });
    app.press(0);  // any control starts them, button 0 too
    // Button 0 must start the free games here and not take the player off the page.
    EXPECT_NE(page(), nullptr);
    EXPECT_EQ(app.text("message_txt"), "1 OF 15 FREE GAMES");
    EXPECT_FALSE(app.visible("main_bonus_message_mc"));
    // Spins without a win follow each other with no pause, so after fourteen spin lengths the
    // fifteenth is already running.
    app.advance(14 * kSpinTicks * kTick);
    EXPECT_EQ(app.text("message_txt"), "15 OF 15 FREE GAMES");
    app.advance(kSpinTicks * kTick);
    // A retrigger adds to the award, 15 + 15 = 30, and the count goes on from 16. The scatter of 5
    // pays three times as much in a free game, so the total is 5 + 15 = 20.
    EXPECT_EQ(record().freeGames, 30);
    EXPECT_EQ(record().paid(), 5 + 15);
    EXPECT_EQ(app.text("win_action_paid_txt"), "15");
    app.advance(743);
    EXPECT_EQ(app.frame("main_bonus_message_mc.message_mc"), 3);
    app.advance(3100);
    ASSERT_EQ(status(), GameStatus::bonusWaits);

    // The second argument is now 30, the award after the retrigger. It matters because the cut,
    // and with it the pool a screen is drawn from, depends on the number of free games.
    nextSpins(15, 30, [&](int) { return noWinScreen(); });
    app.press(5);
    EXPECT_EQ(app.text("message_txt"), "16 OF 30 FREE GAMES");
    EXPECT_EQ(app.terminal().credits(), 990);  // free spins cost nothing
    app.advance(15 * kSpinTicks * kTick);
    EXPECT_EQ(record().freeGames, 0);
    EXPECT_EQ(record().freeGame, 0);
    EXPECT_EQ(app.frame("main_bonus_message_mc.message_mc"), 2);
    EXPECT_EQ(app.text("main_bonus_message_mc.message_mc.win_txt"), "20");
    EXPECT_FALSE(app.visible("red_bonus_message_mc"));
    EXPECT_EQ(cueCount("SoundLMBonusEnd"), 1);
    app.advance(5700);
    EXPECT_EQ(status(), GameStatus::winWaits);
    EXPECT_EQ(messageFrame(), 4);
    EXPECT_EQ(app.text("multi_txt"), "5");
    app.press(7);
    app.advance(40 * kTick);
    EXPECT_EQ(status(), GameStatus::idle);
    // The free games pay out as one win at the end: 20 credits are 200 units.
    EXPECT_EQ(app.terminal().credits(), 990 + 200);
}

TEST_F(SlotPageTest, UnderAutoPlayTheFreeGamesStartAfterTheirAnnouncement) {
    open(100);
    app.press(2);
    nextSpin(kTrigger);
    app.hold(7, 2100);
    // The screens are queued before the clock moves on, because under auto play the free games
    // start without a press that the test could wait for.
    nextSpins(15, 15, [&](int) { return noWinScreen(); });
    app.advance(1000);
    ASSERT_TRUE(page()->autoPlay());
    app.advance(kSpinTicks * kTick + 743);
    EXPECT_EQ(messageFrame(), 7);
    app.advance(3100);
    // No wait on "PRESS ANY BUTTON": auto play is still on and spins the free games.
    EXPECT_NE(status(), GameStatus::bonusWaits);
    EXPECT_TRUE(page()->autoPlay());
    EXPECT_TRUE(app.visible("auto_mc"));
    EXPECT_FALSE(app.visible("main_bonus_message_mc"));
    EXPECT_EQ(app.text("message_txt"), "1 OF 15 FREE GAMES");
    app.advance(15 * kSpinTicks * kTick);
    EXPECT_EQ(record().freeGames, 0);
}

TEST_F(SlotPageTest, InfoPagesSlideInAndCloseAfterTheLastGames) {
    open(100);  // bet 1, 9 lines
    // The game's drawings under the pages: hidden while a page covers them,
    // each as it was once the pages close.
    const Clip* layer = app.find("pay_table_layer_mc");
    // Children are drawn in order, so those before the layer lie beneath it. The loop stops at the
    // layer and leaves out whatever is drawn above.
    const auto underPages = [layer] {
        std::vector<bool> shown;
        for (const Clip::Ptr& c : layer->parent()->children()) {
            if (c.get() == layer) break;
            shown.push_back(c->visible());
        }
        return shown;
    };
    const std::vector<bool> before = underPages();
    // Without a drawing that is hidden from the start, showing everything again on closing would
    // pass for restoring the old state.
    ASSERT_NE(std::count(before.begin(), before.end(), false), 0) << "the fixture has hidden drawings to keep hidden";
    app.press(1);
    EXPECT_EQ(status(), GameStatus::busy);
    EXPECT_EQ(cueCount("SoundInfo"), 1);
    EXPECT_EQ(underPages(), before) << "the first page slides in over the game";
    app.advance(kSlideTicks * kSlideTick);
    ASSERT_EQ(status(), GameStatus::infoPage);
    // The drawings are hidden once the page has arrived, since until then part of the game is
    // still in view beside it.
    EXPECT_EQ(underPages(), std::vector<bool>(before.size(), false));
    // Field names give the symbol and then the count. Symbol 12 pays on the total bet, 1 x 9
    // lines, so three of them show 5 x 9 = 45. Symbol 0 pays on the line bet, and its double
    // fields show twice the plain ones.
    const std::vector<std::pair<std::string, std::string>> pays = {
        {"slot_12_2_txt", "18"}, {"slot_12_3_txt", "45"},    {"slot_12_4_txt", "180"},
        {"slot_12_5_txt", "4500"}, {"slot_0_2_txt", "2"},    {"slot_0_3_txt", "5"},
        {"slot_0_4_txt", "25"},  {"slot_0_5_txt", "100"},    {"slot_0_2_double_txt", "4"},
        {"slot_0_3_double_txt", "10"}, {"slot_0_4_double_txt", "50"}, {"slot_0_5_double_txt", "200"},
        {"slot_11_5_txt", "9000"},
    };
    for (const auto& [field, value] : pays) EXPECT_EQ(app.text(field), value) << field;
    EXPECT_EQ(app.find("slot_12_1_txt"), nullptr);  // a count that pays nothing has no field

    app.press(1);
    EXPECT_EQ(cueCount("SoundInfo"), 2);
    app.advance(kSlideTicks * kSlideTick);
    EXPECT_EQ(status(), GameStatus::infoPage);
    EXPECT_EQ(app.find("pay_table_layer_mc")->numChildren(), 2);
    // The last rounds come after the game's own pages, over a fresh rules page.
    app.press(1);
    EXPECT_EQ(cueCount("SoundInfo"), 3);
    app.advance(kSlideTicks * kSlideTick);
    EXPECT_EQ(status(), GameStatus::infoPage);
    // The count stays at two after a third page, so pages do not simply pile up in the layer.
    ASSERT_EQ(app.find("pay_table_layer_mc")->numChildren(), 2);
    EXPECT_EQ(app.find("pay_table_layer_mc")->childAt(1)->className(), "LumarelLastGames");
    // Closing makes no sound and takes no time: the page is idle with the clock standing still.
    app.press(1);
    EXPECT_EQ(cueCount("SoundInfo"), 3);
    EXPECT_EQ(app.find("pay_table_layer_mc")->numChildren(), 0);
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(underPages(), before);
}

TEST_F(SlotPageTest, PayTableFollowsTheBet) {
    open(1000);  // bet 5
    app.press(1);
    app.advance(kSlideTicks * kSlideTick);
    // At bet 5 on nine lines the total bet is 45, so three bonus symbols show 5 x 45 = 225. The
    // line pay of 200 grows with the bet alone, to 1000.
    EXPECT_EQ(app.text("slot_12_3_txt"), "225");
    EXPECT_EQ(app.text("slot_0_5_double_txt"), "1000");
}

}  // namespace
}  // namespace vs::test
