// The card-pick bonus on the virtual clock: tickets, the deal, the pick and
// its payment, collect, double, and the free ticket on the server clock.
#include <climits>

#include "SideGamesFixture.h"

namespace vs::test {
namespace {

using namespace cardsBonus;

// Drives the card-pick page with clicks, control inputs and a clock moved by hand, and compares
// its status with the account, the stored record and the texts on screen. A round runs from ticket
// to deal, pick, reveal and win message, then either through a count-up back to idle or on to the
// gamble page. The prize enters the credits at the pick; after that only a gamble moves them,
// while collecting changes just what is shown. Ten credits make one shown unit, hence the
// divisions by 10. The free ticket tests share a fixture that first lets the server clock stamp a
// fresh account.
TEST_F(SideGames, LobbyButtonOpensTheCardPageIdle) {
    ASSERT_TRUE(app.click("button_bonus_mc"));
    CardsBonus& page = cards();
    EXPECT_EQ(page.gameStatus(), kIdle);
    EXPECT_EQ(app.bank().ctrlBtnsEnabled(), maskOf(kIdle));
    EXPECT_EQ(app.text("balance_txt"), "1000");
    EXPECT_EQ(app.text("multipliers_mc.bronze_txt"), "25");
    EXPECT_EQ(app.text("multipliers_mc.silver_txt"), "50");
    EXPECT_EQ(app.text("multipliers_mc.gold_txt"), "150");
    for (const char* label : {"bronze_lbl_mc", "silver_lbl_mc", "gold_lbl_mc"}) EXPECT_EQ(app.frame(label), 2);
    EXPECT_EQ(app.frame("cards_background_mc"), 1);
    EXPECT_EQ(app.frame("multipliers_mc.background_mc"), 1);
    EXPECT_FALSE(app.visible("message_mc"));
    ASSERT_TRUE(app.click("back_btn_mc"));
    EXPECT_TRUE(onLobby());
}

// The deal takes 17 ticks of 125 ms, 2125 ms in all: ticks 1 to 16 add one card each and the 17th
// only opens the page for picks. Until then the status is busy and the ShowCards block is held, so
// clicks on a card or on back change nothing.
TEST_F(SideGames, DealsOneCardEvery125MsAndTakesPicksFromThe17thTick) {
    ASSERT_TRUE(app.click("button_bonus_mc"));
    ASSERT_TRUE(app.click("silver_btn_mc"));
    CardsBonus& page = cards();
    EXPECT_EQ(page.gameStatus(), kBusy);
    EXPECT_TRUE(blocked("ShowCards"));
    EXPECT_EQ(app.frame("cards_background_mc"), 3);
    EXPECT_EQ(app.frame("multipliers_mc.background_mc"), 3);
    for (int k = 1; k <= 16; ++k) {
        app.advance(125);
        ASSERT_EQ(static_cast<int>(page.cards.size()), k);
        EXPECT_EQ(played("SoundChangeCard"), k);
    }
    EXPECT_EQ(page.gameStatus(), kBusy) << "the sixteenth tick deals the last card only";
    app.click("card_0");
    app.click("back_btn_mc");
    EXPECT_EQ(page.gameStatus(), kBusy);
    EXPECT_EQ(page.currentWin, 0) << "no pick before the deal ends";

    app.advance(125);
    EXPECT_EQ(page.gameStatus(), kCardsDealt);
    EXPECT_FALSE(blocked("ShowCards"));
    EXPECT_EQ(app.bank().ctrlBtnsEnabled(), maskOf(kCardsDealt));
    EXPECT_EQ(played("SoundChangeCard"), 16);
    for (int p = 0; p < 16; ++p) {
        Clip* card = app.find("card_" + std::to_string(p));
        ASSERT_NE(card, nullptr) << p;
        // Positions run along rows of four: p = 6 lies in column 6 % 4 = 2 and row 6 / 4 = 1.
        EXPECT_EQ(card->x(), cardsBonus::kCardStepX * (p % 4));
        EXPECT_EQ(card->y(), cardsBonus::kCardStepY * (p / 4));
        EXPECT_EQ(card->currentFrame(), 1);
    }
    app.click("gold_btn_mc");
    EXPECT_EQ(page.currentTicketIndex, 2) << "tickets act only when idle";
    // These calls go straight to the page instead of through a button, so selectCard itself has to
    // turn down both ends of the range, 16 and -1.
    page.selectCard(16);
    page.selectCard(-1);
    EXPECT_EQ(page.gameStatus(), kCardsDealt) << "a pick outside the grid is ignored";
    app.input(0);
    EXPECT_TRUE(onLobby()) << "index 0 leaves while the cards wait";
}

// Value 1000 on the gold ticket gives 1000 x 150 = 150000 shown units, or 1500000 credits. They
// are paid and stored in the same step as the pick, so the reveal that follows is display only and
// the balance text must leave out the pending win until it is collected.
TEST_F(SideGames, GoldPickPaysAtOnceAndCollectCountsItUp) {
    dealTicket("gold_btn_mc");
    CardsBonus& page = cards();
    const int before = app.terminal().credits();
    const int p = positionOfValue(0);  // 1000
    ASSERT_TRUE(app.click("card_" + std::to_string(p)));
    EXPECT_EQ(app.terminal().credits(), before + 1500000);
    EXPECT_EQ(app.stored("terminal_data"), app.terminal().record()) << "the prize is saved at the pick";
    EXPECT_EQ(page.currentWin, 150000);
    EXPECT_EQ(app.text("balance_txt"), std::to_string(before / 10)) << "the prize stays hidden until collected";
    EXPECT_EQ(page.gameStatus(), kBusy);
    EXPECT_TRUE(blocked("SelectCard"));
    // Tries the neighbouring card by its bank index instead of a click, so the second pick arrives
    // by the other input route. The remainder wraps from position 15 to 0.
    app.input(cardsButtonsIndexes[(p + 1) % 16]);
    EXPECT_EQ(app.terminal().credits(), before + 1500000) << "one pick only";

    const std::string picked = "card_" + std::to_string(p);
    const std::string other = "card_" + std::to_string((p + 1) % 16);
    // Reveal times count from the pick. By 400 ms the picked card has turned and its neighbour is
    // still on frame 1; by 400 + 500 + 400 = 1300 ms the sixteen are open with no message yet; by
    // 2500 ms the message is up. The other tests advance 3000 ms to get past all of this.
    app.advance(400);
    Clip* card = app.find(picked);
    EXPECT_EQ(card->currentFrame(), card->totalFrames());
    EXPECT_EQ(app.frame(picked + ".card_mc.multiplier_mc"), 1);
    EXPECT_EQ(played("SoundWin1"), 1);
    EXPECT_EQ(app.frame(other), 1);
    app.advance(500);
    app.advance(400);
    for (int q = 0; q < 16; ++q) {
        const std::string name = "card_" + std::to_string(q);
        EXPECT_EQ(app.frame(name), app.find(name)->totalFrames()) << name;
        // Frames count from 1 and value indexes from 0, so index 0, the 1000, is frame 1.
        EXPECT_EQ(app.frame(name + ".card_mc.multiplier_mc"), page.currentCardsWins[q] + 1) << name;
    }
    EXPECT_FALSE(app.visible("message_mc"));
    app.advance(1200);
    EXPECT_TRUE(app.visible("message_mc"));
    EXPECT_EQ(app.text("message_mc.win_txt"), "1000 x 150 = 150000");
    EXPECT_EQ(page.gameStatus(), kWinShown);
    EXPECT_EQ(played("SoundWin1"), 2);
    EXPECT_FALSE(blocked("SelectCard"));

    ASSERT_TRUE(app.click("message_mc.close_mc"));
    EXPECT_EQ(page.gameStatus(), kBusy);
    EXPECT_TRUE(app.audio.isPlaying("SoundTakeSlow"));
    EXPECT_EQ(page.currentWin, 0);
    // Read before the count-up starts, to show afterwards that collecting pays nothing a second
    // time.
    const int credited = app.terminal().credits();
    // The first 40 ms tick still shows the full amount; the second takes off 16667 and leaves
    // 133333.
    app.advance(40);
    EXPECT_EQ(app.text("message_mc.win_txt"), "150000");
    EXPECT_EQ(app.text("balance_txt"), std::to_string(before / 10));
    app.advance(40);
    EXPECT_EQ(app.text("message_mc.win_txt"), std::to_string(150000 - 16667));
    ASSERT_TRUE(tickUntil([&] { return !blocked("CardsBonusTakeWin"); }));
    EXPECT_FALSE(app.audio.isPlaying("SoundTakeSlow"));
    EXPECT_EQ(app.text("message_mc.win_txt"), "0");
    EXPECT_EQ(app.text("balance_txt"), std::to_string(credited / 10));
    EXPECT_EQ(app.terminal().credits(), credited) << "the count-up moves nothing";
    EXPECT_TRUE(app.visible("message_mc"));
    // The block ends with the count, but the message stays up after it. Cards, message and status
    // are reset within the next 500 ms, so a check made as soon as the block falls would still
    // find the old round.
    app.advance(500);
    EXPECT_EQ(page.gameStatus(), kIdle);
    EXPECT_FALSE(app.visible("message_mc"));
    EXPECT_TRUE(page.cards.empty());
    EXPECT_EQ(app.find("card_0"), nullptr);
    EXPECT_EQ(app.frame("cards_background_mc"), 1);
}

TEST_F(SideGames, CountUpSwitchesToTheFastCueAtNinetyPercent) {
    dealTicket("bronze_btn_mc");
    app.click("card_" + std::to_string(positionOfValue(1)));  // 50 x 25 = 1250
    app.advance(3000);
    ASSERT_EQ(app.text("message_mc.win_txt"), "50 x 25 = 1250");
    app.click("message_mc.close_mc");
    CardsBonus& page = cards();
    int ticks = 0;
    // The switch is due at 0.9 x 1250 = 1125 collected. The slow cue is checked after each tick
    // that stays below that, and the loop stops on the first tick that reaches it, where the fast
    // cue must already have replaced the slow one.
    while (page.takeWin.takeWinCollected < 0.9 * 1250) {
        app.advance(40);
        ++ticks;
        if (page.takeWin.takeWinCollected < 0.9 * 1250) {
            EXPECT_TRUE(app.audio.isPlaying("SoundTakeSlow"));
        }
    }
    EXPECT_TRUE(app.audio.isPlaying("SoundTakeFast"));
    EXPECT_FALSE(app.audio.isPlaying("SoundTakeSlow"));
    EXPECT_GT(ticks, 10);
}

// The pick adds 12500 credits and the lost double takes the same 12500 away, so the credits end
// where they stood before the pick. The balance text never showed the prize, so it has nothing to
// take back.
TEST_F(SideGames, DoubleLostLeavesTheCreditsAsBeforeThePick) {
    dealTicket("bronze_btn_mc");
    const int before = app.terminal().credits();
    app.click("card_" + std::to_string(positionOfValue(1)));  // 1250
    app.advance(3000);
    ASSERT_TRUE(app.click("message_mc.double_mc"));
    GambleBonus& page = gamble();
    EXPECT_EQ(page.win, 1250);
    EXPECT_EQ(page.fromPage, GambleBonus::cardsBonusPage);
    EXPECT_EQ(app.text("gamble_amount_txt"), "1250");
    EXPECT_EQ(app.text("double_win_txt"), "2500");
    EXPECT_EQ(app.text("quadruple_win_txt"), "5000");
    EXPECT_EQ(app.text("balance_txt"), std::to_string(before / 10));
    EXPECT_TRUE(app.audio.isPlaying("SoundDrumroll"));

    // Two draws are queued in the order the gamble asks for them: 100 out of 1 to 100 loses at
    // these chances, then 1 out of 0 to 1 picks the second suit of the colour shown.
    random().push({drawOf(100, 1, 100), drawOf(1, 0, 1)});
    const int streak = app.terminal().allinCounter;
    ASSERT_TRUE(app.click("red_btn"));
    EXPECT_EQ(app.terminal().credits(), before);
    // The card's frame is its suit number plus 2; the second black suit is number 3, so frame 5.
    EXPECT_EQ(app.frame("card_mc"), 2 + 3) << "black, the second of its suits";
    EXPECT_EQ(app.terminal().allinCounter, streak) << "no streak off the card page";
    EXPECT_EQ(app.stored("terminal_data"), app.terminal().record());
    app.advance(1000);
    EXPECT_EQ(cards().gameStatus(), kIdle) << "a new card page";
    EXPECT_EQ(app.text("balance_txt"), std::to_string(before / 10));
}

// The pick pays 12500 credits and the won double 12500 more, which makes before + 25000. Only the
// double comes out of the pool: 20000 - 12500 = 7500. Collecting then brings the balance text up
// to the credits without moving them.
TEST_F(SideGames, DoubleWonThenCollectedReturnsToANewCardPage) {
    dealTicket("bronze_btn_mc");
    const int before = app.terminal().credits();
    app.click("card_" + std::to_string(positionOfValue(1)));  // 1250
    app.advance(3000);
    app.click("message_mc.double_mc");
    random().push({drawOf(1, 1, 100), drawOf(0, 0, 1)});
    ASSERT_TRUE(app.click("black_btn"));
    EXPECT_EQ(gamble().win, 2500);
    EXPECT_EQ(app.terminal().credits(), before + 25000);
    EXPECT_DOUBLE_EQ(app.terminal().maxWin, 20000 - 12500);
    EXPECT_EQ(app.text("balance_txt"), std::to_string(before / 10)) << "the shown balance stays through a win";
    EXPECT_EQ(played("SoundGambleWin1"), 1);
    app.advance(1000);
    EXPECT_EQ(gamble().gameStatus(), GambleBonus::kWaiting);
    EXPECT_EQ(app.text("gamble_amount_txt"), "2500");
    ASSERT_TRUE(app.click("collect_btn"));
    // The count-up has to finish first; the new card page opens within 1000 ms after it.
    ASSERT_TRUE(tickUntil([&] { return !blocked("GambleBonusTakeWin"); }));
    EXPECT_EQ(app.text("balance_txt"), std::to_string((before + 25000) / 10));
    app.advance(1000);
    EXPECT_EQ(cards().gameStatus(), kIdle);
    EXPECT_EQ(app.terminal().credits(), before + 25000);
}

// With 100 credits of room under INT_MAX, a prize of 1500000 credits is cut to 100, which is 10
// shown units. The second round starts at the ceiling and wins nothing, yet its message still
// names the full prize and its count-up must still end in idle.
TEST_F(SideGames, BalanceAtItsCeilingNeverWraps) {
    app.terminal().setCredits(INT_MAX - 100);
    dealTicket("gold_btn_mc");
    CardsBonus& page = cards();
    for (int round = 0; round < 2; ++round) {
        app.click("card_" + std::to_string(positionOfValue(0)));
        EXPECT_EQ(app.terminal().credits(), INT_MAX);
        app.advance(3000);
        EXPECT_EQ(app.text("message_mc.win_txt"), "1000 x 150 = 150000");
        EXPECT_EQ(page.currentWin, round == 0 ? 10 : 0) << "only what the balance took is pending";
        // The balance text is the credits less the pending win, both in shown units: 214748364 -
        // 10 = 214748354 in the first round.
        EXPECT_EQ(app.text("balance_txt"), std::to_string(INT_MAX / 10 - page.currentWin));
        app.click("message_mc.close_mc");
        ASSERT_TRUE(tickUntil([&] { return page.gameStatus() == kIdle; }));
        EXPECT_EQ(app.text("balance_txt"), std::to_string(INT_MAX / 10));
        // Deals the cards for the next round; 17 ticks are needed before a pick counts.
        app.click("gold_btn_mc");
        app.advance(17 * 125);
    }
}

class FreeTicketOnCardPage : public SideGames {
protected:
    void SetUp() override {
        app.advance(1000);  // the first synchronised tick stamps the fresh install
        ASSERT_EQ(app.terminal().cardsBonusProperties.lastFreeTicketTime(), serverTime());
    }
    CardsBonusProperties& record() { return app.terminal().cardsBonusProperties; }
};

// The label has frame 2 for a ready ticket, 3 for a countdown and 4 when there is no time to show.
// The second of the stamp itself counts as the last case, so the countdown appears a second later
// with 14399 s, 3:59:59.
TEST_F(FreeTicketOnCardPage, FreshInstallWaitsTheFullInterval) {
    app.click("button_bonus_mc");
    EXPECT_EQ(app.frame("free_lbl_mc"), 4) << "stamped this very second";
    app.advance(1000);
    EXPECT_EQ(app.frame("free_lbl_mc"), 3);
    EXPECT_EQ(app.text("free_lbl_mc.time_txt"), "3:59:59");
    app.click("free_btn_mc");
    EXPECT_EQ(cards().gameStatus(), kIdle) << "a free ticket that is not ready does nothing";
    EXPECT_FALSE(app.client().intervalsHolder().hasInterval("ShowCard"));
}

TEST_F(FreeTicketOnCardPage, ReadyExactlyAtTheIntervalAndAFreePickStampsTheClock) {
    // One second short of the 14400 s interval, so the label reads 0:00:01 and the next tick makes
    // the ticket ready.
    record().setLastFreeTicketTime(serverTime() - 14399);
    app.click("button_bonus_mc");
    EXPECT_EQ(app.frame("free_lbl_mc"), 3);
    EXPECT_EQ(app.text("free_lbl_mc.time_txt"), "0:00:01");
    app.advance(1000);
    EXPECT_EQ(app.frame("free_lbl_mc"), 2);
    EXPECT_EQ(cards().freeTicketTime, 0);

    ASSERT_TRUE(app.click("free_btn_mc"));
    app.advance(17 * 125);
    const int before = app.terminal().credits();
    app.click("card_" + std::to_string(positionOfValue(1)));  // 50
    EXPECT_EQ(record().lastFreeTicketTime(), serverTime());
    // A free ticket has no multiplier: the 50 pays 50 units, 500 credits.
    EXPECT_EQ(app.terminal().credits(), before + 500);
    EXPECT_EQ(app.stored("terminal_data"), app.terminal().record());
    app.advance(3000);
    EXPECT_EQ(app.text("message_mc.win_txt"), "50");
    EXPECT_EQ(app.frame("free_lbl_mc"), 3);
    // The countdown runs from the pick, not from the message: 3000 ms later 14400 - 3 = 14397 s
    // are left.
    EXPECT_EQ(app.text("free_lbl_mc.time_txt"), "3:59:57");
}

// The ticket has to be taken while the clock still runs, since it is ready only against a known
// time. The clock is then lost during the deal, and the pick stores 0 because there is no time to
// stamp.
TEST_F(FreeTicketOnCardPage, ClockLostBeforeThePickStoresZeroAndIsRepairedLater) {
    record().setLastFreeTicketTime(serverTime() - 20000);
    app.click("button_bonus_mc");
    ASSERT_TRUE(app.click("free_btn_mc"));
    // Held answers come before the activation, so the clock it drops is not set again.
    app.http.setFallback(ScriptedAnswer::hold());
    app.app().onAppActivated();
    app.advance(17 * 125);
    EXPECT_EQ(serverTime(), 0);
    app.click("card_0");
    EXPECT_EQ(record().lastFreeTicketTime(), 0);
    EXPECT_EQ(app.frame("free_lbl_mc"), 4) << "no server time";
    app.advance(3000);
    app.click("message_mc.close_mc");
    ASSERT_TRUE(tickUntil([&] { return cards().gameStatus() == kIdle; }));
    app.click("free_btn_mc");
    EXPECT_EQ(cards().gameStatus(), kIdle) << "the spent ticket is not played again while the clock is down";

    app.http.setFallback(ScriptedAnswer::body("1700050000"));
    app.app().onAppActivated();
    app.advance(1000);
    // The answer plus the one second advanced since. The stored 0 is replaced by this time, so the
    // spent ticket waits a full interval again instead of counting as long overdue.
    EXPECT_EQ(record().lastFreeTicketTime(), 1700050001) << "the next synchronised tick restarts the countdown";
    app.advance(1000);
    EXPECT_EQ(app.text("free_lbl_mc.time_txt"), "3:59:59");
}

}  // namespace
}  // namespace vs::test
