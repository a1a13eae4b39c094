// The gamble page on the virtual clock: the All-In count-up, choices won and
// lost, the history, collect and where closing returns to.
#include "SideGamesFixture.h"

namespace vs::test {
namespace {

// The stake is the credits divided by 10 with the remainder dropped: 12345 credits give 1234, and
// the odd 5 credits never join the gamble. The count-up is display only, so the texts move from
// balance to stake while the account stays as it was.
TEST_F(SideGames, AllInCountsTheWholeBalanceIntoTheStake) {
    app.terminal().setCredits(12345);
    app.client().initGameSelector();
    ASSERT_TRUE(app.click("allin_mc"));
    GambleBonus& page = gamble();
    EXPECT_EQ(page.win, 1234);
    EXPECT_EQ(page.gameStatus(), GambleBonus::kBusy);
    EXPECT_TRUE(blocked("GambleBonusShowAllIn"));
    EXPECT_EQ(app.text("gamble_amount_txt"), "");
    EXPECT_TRUE(app.audio.isPlaying("SoundTakeSlow"));
    // The result of this click is not asserted because the click is expected to do nothing; the
    // proof is that the credits stay unchanged.
    app.click("red_btn");
    EXPECT_EQ(app.terminal().credits(), 12345) << "no choice during the count-up";
    // Time advances in single 40 ms ticks because the first one still shows 0 and only the second
    // moves an amount, here 138.
    app.advance(40);
    EXPECT_EQ(app.text("gamble_amount_txt"), "0");
    EXPECT_EQ(app.text("balance_txt"), "1234");
    app.advance(40);
    EXPECT_EQ(app.text("gamble_amount_txt"), "138");
    EXPECT_EQ(app.text("double_win_txt"), "276");
    EXPECT_EQ(app.text("quadruple_win_txt"), "552");
    // Whatever has reached the stake is missing from the shown balance, so the two texts add up to
    // 1234 at this tick: 138 + 1096.
    EXPECT_EQ(app.text("balance_txt"), std::to_string(1234 - 138));
    ASSERT_TRUE(tickUntil([&] { return page.gameStatus() == GambleBonus::kWaiting; }));
    EXPECT_FALSE(blocked("GambleBonusShowAllIn"));
    EXPECT_EQ(app.text("gamble_amount_txt"), "1234");
    EXPECT_EQ(app.text("double_win_txt"), "2468");
    EXPECT_EQ(app.text("quadruple_win_txt"), "4936");
    EXPECT_EQ(app.text("balance_txt"), "0");
    EXPECT_TRUE(app.audio.isPlaying("SoundDrumroll"));
    EXPECT_FALSE(app.audio.isPlaying("SoundTakeFast"));
    EXPECT_EQ(app.terminal().credits(), 12345) << "the count-up moves nothing";
    EXPECT_EQ(app.bank().ctrlBtnsEnabled(), GambleBonus::waitingMask);
}

// Five credits are less than one unit of 10, so the stake is 0. The streak starts at 4 so that its
// reset to 0 can be told apart from a streak that was never touched.
TEST_F(SideGames, AllInWithAStakeOfNothing) {
    app.terminal().allinCounter = 4;
    app.terminal().setCredits(5);
    app.client().initGameSelector();
    ASSERT_TRUE(app.click("allin_mc"));
    EXPECT_EQ(gamble().win, 0);
    app.advance(40);
    EXPECT_EQ(gamble().gameStatus(), GambleBonus::kWaiting) << "the count-up ends at its first tick";
    EXPECT_EQ(app.text("gamble_amount_txt"), "0");
    // The draw that would win a real stake: nothing staked is lost all the same.
    random().push({drawOf(1, 1, 100), drawOf(1, 0, 2)});
    ASSERT_TRUE(app.click("hearts_btn"));
    EXPECT_EQ(gamble().win, 0);
    // Frame 1 of the card is its closed side and the suits follow from frame 2, so taking 2 from
    // the frame gives the suit index.
    EXPECT_NE(app.frame("card_mc") - 2, gamble::Hearts) << "the card shows a lost choice";
    EXPECT_EQ(played("SoundGambleWin1"), 0);
    EXPECT_EQ(app.terminal().credits(), 5);
    app.advance(1000);
    EXPECT_TRUE(onLobby());
    EXPECT_EQ(app.terminal().allinCounter, 0);
    const std::string record = app.terminal().record();
    // The streak is the last field of the record, after the final '#'.
    EXPECT_EQ(record.substr(record.rfind('#')), "#0");
    EXPECT_EQ(app.stored("terminal_data"), record) << "the streak is saved though the credits stood";
}

// Collecting runs the count the other way, from stake back to balance, and as in the count-up the
// first tick still shows the starting amounts. The account is not touched, since the stake never
// left the credits.
TEST_F(SideGames, CollectRightAfterTheAllInCountUp) {
    ASSERT_TRUE(app.click("allin_mc"));
    ASSERT_TRUE(tickUntil([&] { return gamble().gameStatus() == GambleBonus::kWaiting; }));
    ASSERT_TRUE(app.click("collect_btn"));
    EXPECT_TRUE(blocked("GambleBonusTakeWin"));
    app.advance(40);
    EXPECT_EQ(app.text("balance_txt"), "0");
    EXPECT_EQ(app.text("gamble_amount_txt"), "1000");
    ASSERT_TRUE(tickUntil([&] { return !blocked("GambleBonusTakeWin"); }));
    EXPECT_EQ(app.text("balance_txt"), "1000");
    EXPECT_EQ(app.text("gamble_amount_txt"), "0");
    // Stepping 999 ms and then 1 ms pins the closing to exactly 1000 ms after the count has ended.
    app.advance(999);
    EXPECT_FALSE(onLobby());
    app.advance(1);
    EXPECT_TRUE(onLobby());
    EXPECT_EQ(app.terminal().credits(), 10000);
    EXPECT_EQ(app.terminal().allinCounter, -1) << "collecting is no gamble";
}

TEST_F(SideGames, EveryResultMovesTheAccountAndKeepsTheShownBalance) {
    // The pool has to be this large for the test to reach its wins: a suit on 1000 needs 3 x 1000
    // x 10 = 30000 credits, more than the 20000 of the default pool, and would be lost by rule.
    app.terminal().maxWin = 1e9;
    ASSERT_TRUE(app.click("allin_mc"));  // stake 1000
    ASSERT_TRUE(tickUntil([&] { return gamble().gameStatus() == GambleBonus::kWaiting; }));
    GambleBonus& page = gamble();
    const auto& icons = app.terminal().gambleBonusProperties.gambleIcons;
    // A copy is needed because icons is a reference to the live list, which shifts with the
    // result.
    const std::vector<int> oldIcons = icons;

    // A won suit: 3 stakes credited, the pool pays them, the stake quadruples.
    random().push({drawOf(30, 1, 100)});
    ASSERT_TRUE(app.click("clubs_btn"));
    EXPECT_EQ(page.win, 4000);
    // The credits still contain the stake, so a won suit adds only three stakes: 3 x 1000 x 10 =
    // 30000, although the stake shown goes from 1000 to 4000.
    EXPECT_EQ(app.terminal().credits(), 10000 + 30000);
    EXPECT_DOUBLE_EQ(app.terminal().maxWin, 1e9 - 30000);
    // The streak starts at -1, so the first win brings it to 0, not to 1.
    EXPECT_EQ(app.terminal().allinCounter, 0);
    EXPECT_EQ(app.frame("card_mc"), 2 + gamble::Clubs);
    EXPECT_TRUE(app.visible("select_clubs_mc"));
    for (const char* m : {"select_red_mc", "select_black_mc", "select_diamonds_mc", "select_hearts_mc",
                          "select_spades_mc"})
        EXPECT_FALSE(app.visible(m)) << m;
    // The shown balance leaves out what is at stake: 40000 credits are 4000 units, all of them
    // staked again.
    EXPECT_EQ(app.text("balance_txt"), "0");
    EXPECT_EQ(app.text("gamble_amount_txt"), "4000");
    // The history icons have no closed side, so their suits start at frame 1, one lower than on
    // the big card.
    EXPECT_EQ(app.frame("card_icon_0"), 1 + gamble::Clubs);
    for (int i = 1; i < 4; ++i) EXPECT_EQ(icons[i], oldIcons[i - 1]) << "older cards shift right";
    EXPECT_EQ(app.stored("terminal_data"), app.terminal().record());
    EXPECT_TRUE(blocked("GambleBonusSelectCard"));
    app.click("red_btn");
    EXPECT_EQ(page.win, 4000) << "no second choice while a result is shown";

    app.advance(1000);
    EXPECT_EQ(page.gameStatus(), GambleBonus::kWaiting);
    EXPECT_EQ(app.frame("card_mc"), 1);
    EXPECT_FALSE(app.visible("select_clubs_mc"));

    // A won colour above 10000 units: r 47 still wins, the stake doubles.
    random().push({drawOf(47, 1, 100), drawOf(1, 0, 1)});
    // The stake is now 4000 x 10 = 40000 credits, where a colour wins below 47.5. The second draw
    // picks between the two red cards, 1 being hearts, and the win adds one stake of 40000
    // credits.
    ASSERT_TRUE(app.click("red_btn"));
    EXPECT_EQ(page.win, 8000);
    EXPECT_EQ(app.terminal().credits(), 80000);
    EXPECT_EQ(app.frame("card_mc"), 2 + gamble::Hearts);
    EXPECT_EQ(app.terminal().allinCounter, 1);
    EXPECT_EQ(app.text("balance_txt"), "0");
    app.advance(1000);

    // A loss: the stake leaves the credits, the pool keeps 95 % of it, the page closes.
    random().push({drawOf(48, 1, 100), drawOf(0, 0, 1)});
    // The pool is read before the click, after both wins have been paid from it, so that the check
    // below covers the loss alone.
    const double pool = app.terminal().maxWin;
    ASSERT_TRUE(app.click("black_btn"));
    EXPECT_EQ(page.win, 0);
    EXPECT_EQ(app.terminal().credits(), 0);
    EXPECT_DOUBLE_EQ(app.terminal().maxWin, pool + 0.95 * 80000);
    EXPECT_EQ(app.terminal().allinCounter, 0);
    // Draw 48 misses 47.5, and a lost black shows one of the two red cards.
    EXPECT_EQ(gamble::colourOf(app.frame("card_mc") - 2), gamble::Red);
    EXPECT_EQ(played("SoundGambleWin1"), 2);
    app.advance(1000);
    EXPECT_TRUE(onLobby());
    EXPECT_FALSE(app.visible("allin_mc"));
}

TEST_F(SideGames, StakeBeyondThePoolIsLostByRule) {
    app.terminal().setCredits(40000);  // stake 4000: 40000 units, twice the pool
    app.client().initGameSelector();
    ASSERT_TRUE(app.click("allin_mc"));
    ASSERT_TRUE(tickUntil([&] { return gamble().gameStatus() == GambleBonus::kWaiting; }));
    random().push({drawOf(0, 0, 1)});  // only the card is drawn
    ASSERT_TRUE(app.click("red_btn"));
    EXPECT_EQ(app.terminal().credits(), 0);
    // All 40000 credits are lost and 95 % of them, 38000, join the pool, which ends at 58000.
    EXPECT_DOUBLE_EQ(app.terminal().maxWin, 20000 + 0.95 * 40000);
    // A lost red takes its card from the black pair, where draw 0 is clubs.
    EXPECT_EQ(app.frame("card_mc"), 2 + gamble::Clubs);
}

}  // namespace
}  // namespace vs::test
