// The card-pick bonus and the gamble page from the keyboard: the ring goes
// only where the page answers at the moment, and Enter does what a click on
// that control does, through the same gate.
#include "SideGamesFixture.h"

namespace vs::test {
namespace {

TEST_F(SideGames, CardPageKeysFollowTheStatusFromTicketToCardToCollect) {
    ASSERT_TRUE(app.click("button_bonus_mc"));
    CardsBonus& page = cards();
    app.key(Key::Down);  // shows the ring: the free ticket is not ready, so on bronze
    EXPECT_EQ(page.keyFocus().focused(), 1);
    app.key(Key::Down);
    app.key(Key::Enter);  // silver
    EXPECT_EQ(page.currentTicketIndex, 2);
    EXPECT_FALSE(page.keyFocus().ringShown()) << "nothing answers while the cards are dealt";
    app.key(Key::Enter);
    app.key(Key::Escape);
    app.advance(17 * CardsBonus::showCardInterval);
    ASSERT_EQ(page.gameStatus(), cardsBonus::kCardsDealt) << "keys during the deal did nothing";
    ASSERT_TRUE(page.keyFocus().ringShown());

    // The ring came to the card nearest the silver ticket: the first of the third row.
    app.key(Key::Right);
    app.key(Key::Up);
    const int picked = 4 + 1;
    app.key(Key::Escape);
    EXPECT_EQ(page.gameStatus(), cardsBonus::kCardsDealt) << "Escape leaves only as the back button does: idle";
    app.bank().setCtrlBlocking("test", true);
    app.key(Key::Enter);
    EXPECT_EQ(page.gameStatus(), cardsBonus::kCardsDealt) << "the gate holds the pick";
    app.bank().setCtrlBlocking("test", false);
    app.key(Key::Space);
    EXPECT_EQ(page.selectedCardIndex, picked);

    app.advance(3000);
    ASSERT_EQ(page.gameStatus(), cardsBonus::kWinShown);
    app.key(Key::Enter);  // collect, the message's button nearest the card
    ASSERT_TRUE(tickUntil([&] { return page.gameStatus() == cardsBonus::kIdle; }));
    EXPECT_EQ(page.currentWin, 0);
    app.key(Key::Escape);
    EXPECT_TRUE(onLobby());
}

TEST_F(SideGames, GambleKeysWaitForTheCountUpThenPickAChoice) {
    ASSERT_TRUE(app.click("allin_mc"));
    GambleBonus& page = gamble();
    app.key(Key::Down);
    app.key(Key::Enter);
    EXPECT_FALSE(page.keyFocus().ringShown());
    ASSERT_TRUE(tickUntil([&] { return page.gameStatus() == GambleBonus::kWaiting; }));
    EXPECT_EQ(app.terminal().credits(), 10000) << "no choice during the count-up";
    EXPECT_TRUE(page.keyFocus().ringShown()) << "the key asked for the ring: it shows once the page answers";
    EXPECT_EQ(page.keyFocus().focused(), 0) << "on red";

    // A won red (the whole balance on a suit is beyond the pool).
    random().push({drawOf(1, 1, 100)});
    EXPECT_FALSE(app.app().gameClient()->onKey(KeyEvent{Key::Escape})) << "Escape means nothing here";
    app.key(Key::Enter);
    EXPECT_EQ(page.win, 2000);
    EXPECT_LE(app.frame("card_mc") - 2, gamble::Hearts) << "a red card";
    app.advance(GambleBonus::waitContinueGambleTimeout);
    app.key(Key::Down);
    EXPECT_EQ(page.keyFocus().focused(), 3) << "the suit under red: hearts";
    app.key(Key::Down);
    app.key(Key::Enter);  // collect
    EXPECT_TRUE(blocked("GambleBonusTakeWin"));
}

}  // namespace
}  // namespace vs::test
