// The Tessaril page: the bonus reels' cues, the multiplier that the first
// award sets and each award inside the bonus raises, the animation that turns
// a free spin's line into its multiplied amount, the pool test of free spins
// and the end of a bonus.

#include "games_nine/NineFixture.h"
#include "account/Terminal.h"
#include "slots/games/tessaril/TessarilGame.h"
#include "slots/games/tessaril/TessarilProperties.h"

namespace vs::test {
namespace {

constexpr int kWild = 8, kBonus = 9;

// Bonus symbols on the top row of reels 1, 3 and 5; line 1 (the middle row)
// reads 5, 0, 1, 2, 3 and pays nothing.
const Screen kTrigger = columns({{kBonus, 5, 7}, {2, 0, 6}, {kBonus, 1, 4}, {3, 2, 6}, {kBonus, 3, 7}});
// Line 1 reads 5, 5, 5, 0, 1: three of symbol 5 pay 20 bets.
const Screen kLine20 = columns({{0, 5, 7}, {2, 5, 6}, {4, 5, 1}, {3, 0, 6}, {7, 1, 2}});
// The same line beside three bonus symbols.
const Screen kTriggerLine20 = columns({{kBonus, 5, 7}, {2, 5, 6}, {kBonus, 5, 1}, {3, 0, 6}, {kBonus, 1, 2}});
// Line 1 reads bonus, wild, bonus, wild, bonus: five wilds in free games, and an award.
const Screen kFiveWilds = columns({{5, kBonus, 7}, {2, kWild, 6}, {4, kBonus, 1}, {3, kWild, 6}, {1, kBonus, 7}});
const Screen kNoWin = columns({{0, 1, 2}, {3, 4, 5}, {6, 0, 1}, {2, 3, 4}, {5, 6, 0}});
// One bonus symbol, top of reel 1: a wild in free games that completes nothing.
const Screen kOneBonusNoWin = columns({{kBonus, 1, 2}, {3, 4, 5}, {6, 0, 1}, {2, 3, 4}, {5, 6, 0}});

// Frames of the multiplier animation at 30 a second, rounded up.
constexpr std::int64_t kMultiAnimationMs = 1000;

class TessarilPageTest : public GamePageTest<TessarilGame> {
protected:
    int gameId() const override { return 14; }
    GameProperties& record() override { return tess(); }
    TessarilProperties& tess() { return app.terminal().roundRecord<TessarilProperties>("tessaril"); }

    std::string messageText() { return view().require("message_mc").require("message_txt").text(); }
    std::string winText() { return view().require("win_txt").text(); }
    Clip& bigMessage() { return view().require("main_bonus_message_mc").require("message_mc"); }
    Clip& animation() { return view().require("bonus_multi_animation_mc"); }
    bool freeGamesLook() {
        Clip& bg = view().require("background_mc");
        const int top = bg.require("top_mc").currentFrame(), bottom = bg.require("bottom_mc").currentFrame();
        EXPECT_EQ(top, bottom) << "both halves of the background follow the mode";
        return top == 2 && view().require("bonus_multi_mc").visible();
    }
    std::string stopCues() {
        return cuesPlayed(
            [](const std::string& c) { return c.rfind("SoundTSBonusSlot", 0) == 0 || c == "SoundStopSpin"; });
    }
    // One line at bet 1, then a paid spin onto `screen`.
    void paidSpin(const Screen& screen) { paidOneLineSpin(screen); }
    // The first award, announced and waiting for the press that starts the free games.
    void secondFreeSpinAgainstPool(double pool, std::int64_t paid, const Screen& shown) {
        intoFreeGames();
        app.terminal().maxWin = pool;
        queueSpin(rules(), kLine20, 10);
        // The second free spin's search tries the line first, then the screen without a win.
        queueSpin(rules(), kLine20, 10);
        queueScreen(rules(), kNoWin, 10);
        app.press(7);
        ASSERT_EQ(record().paid(), 40);
        spinToEnd();
        app.advance(743 + kMultiAnimationMs + 600);
        EXPECT_EQ(record().freeGame, 2);
        EXPECT_EQ(record().paid(), paid);
        EXPECT_EQ(rules().toScreen(record().slots), shown);
    }
    void intoFreeGames() {
        paidSpin(kTrigger);
        app.advance(5000);
        ASSERT_EQ(status(), GameStatus::bonusWaits);
    }
};

TEST_F(TessarilPageTest, BonusReelsStopWithTheirCuesOnlyWhileThreeArePossible) {
    struct Case {
        const char* what;
        Screen screen;
        const char* cues;
    };
    const Case cases[] = {
        {"reels 1 and 3", columns({{kBonus, 5, 7}, {2, 0, 6}, {kBonus, 1, 4}, {3, 2, 6}, {1, 3, 7}}),
         "SoundTSBonusSlot1 SoundStopSpin SoundTSBonusSlot2 SoundStopSpin SoundStopSpin "},
        {"reel 3 without reel 1", columns({{4, 5, 7}, {2, 0, 6}, {kBonus, 1, 4}, {3, 2, 6}, {kBonus, 3, 7}}),
         "SoundStopSpin SoundStopSpin SoundStopSpin SoundStopSpin SoundStopSpin "},
        {"reel 5 without reel 3", columns({{kBonus, 5, 7}, {2, 0, 6}, {4, 1, 3}, {3, 2, 6}, {kBonus, 3, 7}}),
         "SoundTSBonusSlot1 SoundStopSpin SoundStopSpin SoundStopSpin SoundStopSpin "},
        {"all three", kTrigger, "SoundTSBonusSlot1 SoundStopSpin SoundTSBonusSlot2 SoundStopSpin SoundTSBonusSlot3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.client().initGameSelector();
        paidOneLineSpin(c.screen, true);
        EXPECT_EQ(stopCues(), c.cues);
        EXPECT_EQ(record().paid(), 0) << "the bonus symbol pays nothing";
        app.advance(2000);
    }
}

TEST_F(TessarilPageTest, NoMultiplierAnimationOutsideFreeGames) {
    struct Case {
        const char* what;
        Screen screen;
        int freeGames;
    };
    for (const Case& c : {Case{"base game", kLine20, 0}, Case{"the awarding spin", kTriggerLine20, 10}}) {
        SCOPED_TRACE(c.what);
        app.client().initGameSelector();
        tess().freeGamesMulti = 5;  // what a past bonus left: not read in the base game
        paidSpin(c.screen);
        const std::int64_t line = 20 * record().betPerLine;
        EXPECT_EQ(record().paid(), line) << "paid at factor 1";
        EXPECT_EQ(record().freeGames, c.freeGames);
        EXPECT_EQ(app.text("win_action_paid_txt"), std::to_string(line));
        EXPECT_EQ(messageText(), std::to_string(line) + " CREDITS WON");
        app.advance(743 + 1136 + kMultiAnimationMs);  // a win of 100 or more rings first
        EXPECT_FALSE(animation().visible());
        EXPECT_EQ(cueCount("SoundTSBonusWin"), 0);
        EXPECT_EQ(page()->currentBonusMulti(), c.freeGames ? 2 : 1);
        if (c.freeGames) { EXPECT_EQ(tess().freeGamesMulti, 2) << "a base-game award starts at x 2"; }
        app.press(7);  // takes the win
        app.advance(3000);
    }
}

TEST_F(TessarilPageTest, FirstAwardDoublesEachFreeLineAfterItsPlainAmount) {
    paidSpin(kTrigger);
    // The bonus action is the only one and takes no time: the announcement follows at once.
    ASSERT_EQ(record().freeGames, 10);
    EXPECT_EQ(bigMessage().currentFrame(), 1);
    EXPECT_EQ(bigMessage().require("multi_txt").text(), "All prizes x 2");
    EXPECT_EQ(view().require("bonus_multi_mc").require("bonus_multi_txt").text(), "x 2");
    EXPECT_TRUE(freeGamesLook());
    EXPECT_EQ(cueCount("SoundTSBonusStart"), 1);
    app.advance(4999);
    EXPECT_EQ(status(), GameStatus::busy);
    app.advance(1);
    ASSERT_EQ(status(), GameStatus::bonusWaits);

    nextSpin(kLine20);
    app.press(7);
    EXPECT_EQ(messageText(), "1 OF 10 FREE GAMES");
    EXPECT_EQ(tess().freeGamesTotal, 1);
    EXPECT_EQ(record().paid(), 40);
    spinToEnd();
    EXPECT_EQ(app.text("win_action_paid_txt"), "20") << "the plain amount first";
    EXPECT_EQ(messageText(), "20 CREDITS WON");
    EXPECT_EQ(winText(), "WIN 20");
    app.advance(743);
    ASSERT_TRUE(animation().visible());
    EXPECT_EQ(animation().require("multi_mc").require("multi_txt").text(), "x 2");
    app.advance(kMultiAnimationMs);
    EXPECT_FALSE(animation().visible());
    EXPECT_EQ(app.text("win_action_paid_txt"), "40");
    EXPECT_EQ(messageText(), "40 CREDITS WON");
    EXPECT_EQ(winText(), "WIN 40");
    EXPECT_EQ(cueCount("SoundTSBonusWin"), 1);
    app.advance(600);
    EXPECT_EQ(messageText(), "2 OF 10 FREE GAMES") << "the next free spin follows without a press";
}

TEST_F(TessarilPageTest, AnAwardInFreeGamesRestartsTheCountAndRaisesTheMultiplier) {
    intoFreeGames();
    nextSpin(kFiveWilds);
    app.press(7);
    // The awarding spin's own line is paid at the multiplier that held before it.
    EXPECT_EQ(record().paid(), 10000);
    EXPECT_EQ(tess().freeGamesMulti, 3);
    EXPECT_EQ(record().freeGames, 10);
    EXPECT_EQ(record().freeGame, 0);
    spinToEnd();
    EXPECT_EQ(app.text("win_action_paid_txt"), "5000");
    app.advance(2591 + 4330);  // Ring1, then Win3
    ASSERT_TRUE(animation().visible());
    EXPECT_EQ(animation().require("multi_mc").require("multi_txt").text(), "x 2");
    app.advance(kMultiAnimationMs);
    EXPECT_EQ(app.text("win_action_paid_txt"), "10000");
    app.advance(600);
    // The bonus action took no time and started no animation: the award is announced.
    EXPECT_EQ(bigMessage().currentFrame(), 1);
    EXPECT_EQ(bigMessage().require("multi_txt").text(), "All prizes x 3");
    EXPECT_EQ(view().require("bonus_multi_mc").require("bonus_multi_txt").text(), "x 3");
    EXPECT_EQ(cueCount("SoundTSBonusWin"), 1);
    ASSERT_EQ(page()->winActions().size(), 2u);
    EXPECT_EQ(page()->showWinAction(1), 0);
    EXPECT_EQ(app.text("win_action_type_txt"), "BONUS PAYS");
    EXPECT_EQ(app.text("win_action_paid_txt"), "");
    EXPECT_EQ(messageText(), "0 CREDITS WON");
    view().require("message_mc").gotoAndStop(7);  // back to the announcement's message
    app.advance(5000);
    ASSERT_EQ(status(), GameStatus::bonusWaits);

    nextSpin(kLine20);
    app.press(0);  // any control starts the free games
    EXPECT_EQ(messageText(), "1 OF 10 FREE GAMES");
    EXPECT_EQ(tess().freeGamesTotal, 2);
    EXPECT_EQ(record().paid(), 10060) << "later lines are tripled";
    spinToEnd();
    app.advance(743);
    EXPECT_EQ(animation().require("multi_mc").require("multi_txt").text(), "x 3");
    app.advance(kMultiAnimationMs);
    EXPECT_EQ(app.text("win_action_paid_txt"), "60");
    EXPECT_EQ(winText(), "WIN 10060") << "win_txt has counted up to the bonus total";
}

// The second free spin would bring 40 more on top of the 40 already won:
// (40 + 40) x 10 account units.
TEST_F(TessarilPageTest, AFreeSpinBeyondThePoolWithTheBonusTotalIsRefused) { secondFreeSpinAgainstPool(799, 40, kNoWin); }
TEST_F(TessarilPageTest, AFreeSpinThatTheBonusTotalLeavesRoomForIsTaken) { secondFreeSpinAgainstPool(800, 80, kLine20); }

TEST_F(TessarilPageTest, ABaseGameSpinIsForcedToLoseBelow29In124) {
    for (double u : {29.0 / 124 - 1e-9, 29.0 / 124 + 1e-9}) {
        SCOPED_TRACE(u);
        const bool forced = u < 29.0 / 124;
        app.client().initGameSelector();
        open(100);
        app.press(2);
        queuePooled({u});
        if (!forced) queueScreen(rules(), kLine20, 0);  // a forced spin searches nothing
        app.press(7);
        EXPECT_EQ(record().paid(), forced ? 0 : 20 * record().betPerLine);
        EXPECT_EQ(rules().toScreen(record().slots) == kLine20, !forced);
        spinToEnd();
        app.advance(10000);
        if (status() == GameStatus::winWaits) app.press(7);
        app.advance(3000);
    }
}

TEST_F(TessarilPageTest, TheEndMessageTellsTheFreeGamesPlayedAndTheModeEndsWithIt) {
    intoFreeGames();
    nextSpins(10, 10, [&](int) { return kNoWin; });
    app.press(7);
    app.advance(10 * kSpinTicks * kTick);
    ASSERT_EQ(record().freeGames, 0);
    EXPECT_EQ(bigMessage().currentFrame(), 2);
    EXPECT_EQ(bigMessage().require("free_games_txt").text(), "10 free games played");
    EXPECT_EQ(tess().freeGamesTotal, 0);
    EXPECT_EQ(tess().freeGamesMulti, 2) << "kept until the next base-game award";
    EXPECT_EQ(page()->currentBonusMulti(), 1);
    EXPECT_EQ(cueCount("SoundTSBonusEnd"), 1);
    EXPECT_TRUE(freeGamesLook()) << "the free-games picture stays under the total";
    app.advance(4999);
    EXPECT_EQ(status(), GameStatus::busy);
    app.advance(1);
    EXPECT_EQ(status(), GameStatus::winWaits);
    EXPECT_FALSE(freeGamesLook());
    EXPECT_FALSE(view().require("bonus_multi_mc").visible());

    const std::pair<int, const char*> texts[] = {{10, "10 free games played"},
                                                 {11, "11 free games played"},
                                                 {20, "20 free games played"},
                                                 {21, "21 free game played"}};
    for (const auto& [n, words] : texts) EXPECT_EQ(TessarilGame::freeGamesPlayedText(n), words);
}

// The free-games draw holds twice the bonus entries; the spinning fillers of
// reels 2 and 4 still never show one, and the last screen's pearl is back to
// its base picture once the bonus is over.
TEST_F(TessarilPageTest, FreeSpinsKeepTheBonusOffReelsTwoAndFourUntilTheBonusEnds) {
    intoFreeGames();
    nextSpins(10, 10, [&](int i) { return i == 9 ? kOneBonusNoWin : kNoWin; });
    app.press(7);
    int passed = 0;
    for (int tick = 0; tick < 10 * kSpinTicks && record().freeGames > 0; ++tick) {
        app.advance(kTick);
        for (int reel : {1, 3})
            for (int s : page()->reelHistory()[static_cast<std::size_t>(reel)]) {
                ASSERT_NE(s, kBonus) << "reel " << reel + 1 << " tick " << tick;
                ++passed;
            }
    }
    ASSERT_EQ(record().freeGames, 0) << "the bonus is over";
    EXPECT_GT(passed, 300);
    Clip* pearl = nullptr;  // reel 1, top row
    for (int k = 0; k < 4; ++k)
        if (page()->symbolClip(0, k)->y() == 0) pearl = page()->symbolClip(0, k);
    ASSERT_TRUE(pearl);
    ASSERT_EQ(pearl->currentFrame(), kBonus + 1);
    EXPECT_EQ(pearl->childAt(0)->currentLabel(), "f0") << "no longer wild under the total";
}

TEST_F(TessarilPageTest, TheBonusSymbolShowsItsFreeGamesPicturesFromTheFirstFreeSpin) {
    paidSpin(kTrigger);
    auto bonusLabels = [this] {
        std::vector<std::string> v;
        for (int reel = 0; reel < 5; ++reel)
            for (int k = 0; k < 4; ++k) {
                Clip* c = page()->symbolClip(reel, k);
                if (c->currentFrame() != kBonus + 1 || c->y() < 0) continue;
                v.push_back(c->childAt(0)->frameDesc()->label);
            }
        return v;
    };
    EXPECT_EQ(bonusLabels(), (std::vector<std::string>{"f1", "f1", "f1"})) << "base-game win pictures";
    app.advance(5000);
    nextSpin(kFiveWilds);
    app.press(7);
    spinToEnd();
    EXPECT_EQ(bonusLabels(), (std::vector<std::string>{"f3", "f3", "f3"})) << "free-games win pictures";
}

}  // namespace
}  // namespace vs::test
