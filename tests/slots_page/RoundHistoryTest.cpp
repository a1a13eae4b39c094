// What a round of the Lumarel page leaves in the account's history and how
// the page of the last rounds shows it: one entry from the bet to the end of
// the win, stored by the saves that move its balance, and a recalled round on
// the reels until the next press.

#include "SlotPageFixture.h"
#include "account/HistoryLedger.h"
#include "slots/engine/DoubleUpRules.h"

namespace vs::test {
namespace {

// Plays rounds through the page and compares the places that tell of them: the rows and the
// terminal record in the memory store, the terminal's live history, and the info page and reels
// that show a round again. The fixture turns stored rows back into entries and reads the reels
// from their clips. Saves are answered only when the loop runs, so a test has to let pending work
// finish before it looks at the store. Balances are in units of a tenth of a credit, while wins
// and bets are in credits.
constexpr std::int64_t kSlide = kSlideTicks * kSlideTick;

// Keeps the first 15 places, five reels of three, which is the form a history entry stores.
std::vector<int> symbolsOf(const Screen& s) { return std::vector<int>(s.begin(), s.begin() + 15); }

class RoundHistoryTest : public SlotPageTest {
protected:
    // The stored rows, oldest first, once every save issued is answered.
    std::vector<HistoryRow> storedRows() {
        app.loop.runPending();
        std::vector<HistoryRow> rows;
        for (const auto& [seq, row] : app.memoryStore->history) rows.push_back(row);
        return rows;
    }
    // Index 0 is the oldest row. A missing or unreadable row marks the test as failed and gives an
    // empty entry, so the checks that follow still run without reading past the end.
    HistoryEntry stored(std::size_t i) {
        const auto rows = storedRows();
        EXPECT_LT(i, rows.size());
        if (i >= rows.size()) return {};
        std::string why;
        auto e = fromHistoryRow(rows[i], &why);
        EXPECT_TRUE(e) << why;
        return e.value_or(HistoryEntry{});
    }
    // Does not run the loop itself, so call it after stored() or storedRows(), which do; otherwise
    // it may read the balance from before the last save.
    std::int64_t storedCredits() {
        const std::string r = app.stored("terminal_data").value_or("");
        return std::stoll(r.substr(0, r.find('#')));
    }
    // A running total since the store was made, so only the difference between two calls says
    // anything.
    int saveCount() {
        const auto& calls = app.memoryStore->calls;
        return static_cast<int>(std::count(calls.begin(), calls.end(), "writeRows"));
    }
    // The last rounds are the third info page, so control 1 is pressed three times, with a full
    // slide after each press. A failed ASSERT leaves only this helper, and the calling test runs
    // on.
    void openLastGames() {
        for (int i = 0; i < 3; ++i) {
            app.press(1);
            app.advance(kSlide);
        }
        ASSERT_EQ(status(), GameStatus::infoPage);
    }
    // The symbol each of the reel window's places shows, by clip.
    std::vector<int> reelsShow() {
        // A place no clip covers stays -1, which is no symbol, so a gap on the reels fails the
        // comparison.
        std::vector<int> shown(15, -1);
        for (int reel = 0; reel < 5; ++reel)
            for (int k = 0; k < 4; ++k) {
                const Clip* c = page()->symbolClip(reel, k);
                const int row = static_cast<int>(c->y() / 100);
                // Each reel has four clips for three rows, so one may stand outside the window.
                // The sign test is needed because the cast cuts towards zero: y = -50 would count
                // as row 0. A clip on the second reel at y = 200 showing frame 6 gives place 1 * 3
                // + 2 = 5 and symbol 5.
                if (c->y() >= 0 && row < 3) shown[static_cast<std::size_t>(reel * 3 + row)] = c->currentFrame() - 1;
            }
        return shown;
    }
};

TEST_F(RoundHistoryTest, AWonRoundIsOneEntryFromItsBetToItsTake) {
    open(100);
    app.press(2);
    app.loop.runPending();
    // Counted after the line change has been saved, so that only the spin's own save adds to it.
    const int before = saveCount();
    nextSpin(kWin5);
    app.press(7);
    app.loop.runPending();
    EXPECT_EQ(saveCount(), before + 1) << "the bet and the result are stored by one save";
    HistoryEntry e = stored(0);
    EXPECT_FALSE(e.finished);
    EXPECT_EQ(e.game, "lumarel");
    EXPECT_TRUE(e.serverTime);
    EXPECT_EQ(e.time, 1700000000);
    EXPECT_EQ(e.betPerLine, 1);
    EXPECT_EQ(e.lines, 1);
    EXPECT_EQ(e.balanceBefore, 1000);
    // The win is stored as collected, and so is the entry's balance.
    EXPECT_EQ(e.balanceAfter, 1040);
    // 1000 less the stake of 10 plus the win of 5 credits, 50 units, although the player has not
    // taken it yet.
    EXPECT_EQ(storedCredits(), 1040);
    EXPECT_EQ(e.spin.screen, symbolsOf(kWin5));
    // Places are reel * 3 + row, so 1, 4 and 7 are the middle row of the first three reels.
    EXPECT_EQ(e.spin.marked, (std::vector<int>{1, 4, 7}));
    ASSERT_EQ(e.spin.wins.size(), 1u);
    EXPECT_EQ(e.spin.wins[0], (HistoryWin{"line", 1, 5, 0, 3}));

    spinToEnd();
    app.advance(743);
    app.press(7);
    app.advance(40 * kTick);
    e = stored(0);
    EXPECT_TRUE(e.finished);
    EXPECT_EQ(e.win, 5);
    EXPECT_EQ(e.balanceAfter, 1040);
    // The take updates the round's own row instead of adding a second one.
    EXPECT_EQ(storedRows().size(), 1u);
}

TEST_F(RoundHistoryTest, ARoundWithoutAWinEndsWithItsSpin) {
    open(100);
    queueForcedNoWin();
    app.press(7);
    const HistoryEntry e = stored(0);
    EXPECT_TRUE(e.finished) << "nothing can follow a spin that neither wins nor awards free games";
    EXPECT_EQ(e.balanceBefore, 1000);
    EXPECT_EQ(e.balanceAfter, 910);
    EXPECT_EQ(e.win, 0);
    EXPECT_TRUE(e.spin.marked.empty());
    EXPECT_EQ(app.terminal().history.roundInFlight(), nullptr);
}

TEST_F(RoundHistoryTest, TheDoubleUpStepsGoWithTheirCardsAndALostOneEndsTheRound) {
    winFive();
    openGamble();
    queue(chosen::doubleUpDraws(5, 10, app.terminal().maxWin, 95, doubleUp::Red, doubleUp::Diamonds).draws);
    app.press(2);
    app.advance(600);
    EXPECT_FALSE(stored(0).finished);
    EXPECT_EQ(stored(0).balanceAfter, 1090) << "the doubled win, stored as collected";
    // Worked out only now, because the stake has grown from 5 to 10 and the pool is read as the
    // first guess left it.
    queue(chosen::doubleUpDraws(10, 10, app.terminal().maxWin, 95, doubleUp::Black, doubleUp::Hearts).draws);
    app.press(6);
    const HistoryEntry e = stored(0);
    EXPECT_TRUE(e.finished);
    EXPECT_EQ(e.gambles, (std::vector<HistoryGamble>{{"red", "diamonds", true, 10}, {"black", "hearts", false, 0}}));
    EXPECT_EQ(e.win, 0);
    // The loss takes back the 100 units already stored as collected: 1090 falls to 990, the
    // opening 1000 less the stake.
    EXPECT_EQ(e.balanceAfter, 990);
    EXPECT_EQ(storedCredits(), 990);
}

TEST_F(RoundHistoryTest, FreeGamesBelongToTheRoundThatAwardedThem) {
    open(100);
    app.press(2);
    nextSpin(kTrigger);
    app.press(7);
    spinToEnd();
    app.advance(743 + 3100);
    ASSERT_EQ(status(), GameStatus::bonusWaits);
    // Only the fourth free game wins, so the triple pay can be checked on a single entry, index 3.
    nextSpins(15, 15, [&](int i) { return i == 3 ? kWin5 : noWinScreen(); });
    app.press(7);
    app.advance(15 * kSpinTicks * kTick + 3000 + 5700);
    ASSERT_EQ(status(), GameStatus::winWaits);
    app.press(7);
    app.advance(60 * kTick);
    ASSERT_EQ(storedRows().size(), 1u);
    const HistoryEntry e = stored(0);
    EXPECT_TRUE(e.finished);
    EXPECT_EQ(e.spin.screen, symbolsOf(kTrigger));
    EXPECT_EQ(e.freeGamesAwarded, 15);
    EXPECT_EQ(e.freeGamesPlayed, 15);
    ASSERT_EQ(e.freeSpins.size(), 15u);
    EXPECT_EQ(e.freeSpins[3].win, 15) << "free games pay triple";
    // The awarding spin pays 5 itself and the free game 15; these 20 credits are the 200 units
    // added to 990 below.
    EXPECT_EQ(e.win, 5 + 15);
    EXPECT_EQ(e.balanceAfter, 990 + 200);
}

TEST_F(RoundHistoryTest, TheLedgerReadsFromTheHistoryAloneAcrossGamesAndTheSideGames) {
    open(1000);
    for (int i = 0; i < 3; ++i) {
        queueForcedNoWin();
        app.press(7);
        spinToEnd();
    }
    app.press(0);  // the lobby
    app.client().showNotificationResult(1000);
    app.client().initGame(2);
    queueForcedNoWin();
    app.press(7);
    // Five rows are due: three spins, the side game at index 3 and the spin in the second game.
    // Each row links to the one before it, which makes four links.
    const auto rows = storedRows();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[3].kind, "bonus");
    const LedgerCheck ledger = checkLedger(rows);
    EXPECT_TRUE(ledger.holds());
    EXPECT_EQ(ledger.links, 4);
    EXPECT_EQ(rows.back().balanceAfter, storedCredits());
}

TEST_F(RoundHistoryTest, TheLastGamesPageShowsTheNewestTenAndRecallsOneOnTheReels) {
    winFive();
    app.press(7);
    app.advance(40 * kTick);
    for (int i = 0; i < 10; ++i) {
        queueForcedNoWin();
        app.press(7);
        spinToEnd();
    }
    ASSERT_EQ(status(), GameStatus::idle);
    // Kept from before the recall, to show that ending it puts the reels back and leaves the round
    // record alone.
    const std::vector<int> window = page()->reelWindow();
    const std::vector<int> slots = record().slots;
    openLastGames();
    EXPECT_EQ(app.text("empty_txt"), "");
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(app.visible("game_" + std::to_string(i))) << i;
    EXPECT_EQ(app.text("game_0.win_txt"), "NO WIN") << "newest first";
    EXPECT_EQ(app.text("game_0.bet_txt"), "BET 1  (1 x 1)");
    EXPECT_EQ(app.text("game_0.clock_txt"), "SERVER TIME");
    EXPECT_EQ(app.text("game_9.number_txt"), "10");
    EXPECT_EQ(app.text("game_9.win_txt"), "NO WIN") << "the won round is the eleventh: no longer shown";
    EXPECT_EQ(app.find("game_0.screen_mc")->numChildren(), 15);

    // A recalled round shows its screen on the reels until the next press.
    const HistoryEntry shown = app.terminal().history.recent("lumarel")[3];
    ASSERT_TRUE(app.click("game_3"));
    EXPECT_EQ(status(), GameStatus::recall);
    EXPECT_FALSE(app.visible("pay_table_layer_mc"));
    EXPECT_TRUE(app.visible("slots_mc")) << "the game's screen is no longer covered";
    EXPECT_EQ(reelsShow(), shown.spin.screen);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(app.text("message_txt").rfind("GAME 4", 0), 0u) << app.text("message_txt");
    // The press that ends a recall goes back to the info page, not to the idle game; it takes
    // another press to leave the page.
    app.press(5);
    EXPECT_EQ(status(), GameStatus::infoPage);
    EXPECT_TRUE(app.visible("pay_table_layer_mc"));
    EXPECT_FALSE(app.visible("slots_mc")) << "covered by the page again";
    EXPECT_EQ(reelsShow(), window);
    EXPECT_EQ(record().slots, slots) << "the round record stays as it was";
    EXPECT_EQ(record().lines(), 1);
    app.press(1);
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_TRUE(app.visible("slots_mc"));
}

TEST_F(RoundHistoryTest, TheKeyboardRecallsARoundAndEnterEndsIt) {
    open(100);
    for (int i = 0; i < 3; ++i) {
        queueForcedNoWin();
        app.press(7);
        spinToEnd();
    }
    openLastGames();
    auto recalled = [this] { return app.text("message_txt").substr(0, 6); };
    app.key(Key::Down);  // the first arrow only shows the ring, on the newest round
    app.key(Key::Down);
    app.key(Key::Enter);
    EXPECT_EQ(status(), GameStatus::recall);
    EXPECT_EQ(recalled(), "GAME 2");
    app.key(Key::Enter);
    EXPECT_EQ(status(), GameStatus::infoPage);
    // The ring kept its place on the second round through the recall, so one step up reaches the
    // first.
    app.key(Key::Up);
    app.key(Key::Space);
    EXPECT_EQ(status(), GameStatus::recall);
    EXPECT_EQ(recalled(), "GAME 1");
    app.key(Key::Space);
    EXPECT_EQ(status(), GameStatus::infoPage);
    app.press(1);
    EXPECT_EQ(status(), GameStatus::idle);
    app.key(Key::Enter);
    EXPECT_EQ(status(), GameStatus::idle) << "the ring went with its page";
}

TEST_F(RoundHistoryTest, AnEmptyHistorySaysSo) {
    open(100);
    openLastGames();
    EXPECT_EQ(app.text("empty_txt"), "NO GAMES PLAYED YET");
    EXPECT_FALSE(app.visible("game_0"));
}

// The pool against a win of 5 at denomination 10: the guess needs 100.
struct BankLimit {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char* name;
    double pool;
    // The largest whole stake whose doubled win the pool can pay: 100 / 20 is 5, 99.5 / 20 is
    // 4.975 and cut to 4, and a pool below zero covers 0.
    const char* covers;
    bool over;
};

class BankLimitTest : public RoundHistoryTest, public ::testing::WithParamInterface<BankLimit> {};

TEST_P(BankLimitTest, TheDoubleUpTellsTheBankLimitAndAGuessOverItIsStillTaken) {
    const BankLimit& c = GetParam();
    winFive();
    // Set after the win, so that the small pool has no say in the winning spin, and before the
    // double-up opens, so that its texts are made from this pool.
    app.terminal().maxWin = c.pool;
    openGamble();
    EXPECT_EQ(app.text("bank_covers_txt"), c.covers);
    EXPECT_EQ(app.visible("red_btn.limit_txt"), c.over);
    EXPECT_EQ(app.visible("black_btn.limit_txt"), c.over);
    // The same draw is used for each pool, so the pool alone decides whether the guess pays 10 or
    // nothing.
    queuePooled({0.1});  // a chance that would win
    app.press(2);
    EXPECT_EQ(record().paid(), c.over ? 0 : 10) << "over the limit the guess is taken and lost by rule";
}

INSTANTIATE_TEST_SUITE_P(Pools, BankLimitTest,
                         ::testing::Values(BankLimit{"JustCovered", 100, "BANK COVERS 5", false},
                                           BankLimit{"OneUnitShort", 99.5, "BANK COVERS 4", true},
                                           BankLimit{"Empty", -20, "BANK COVERS 0", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vs::test
