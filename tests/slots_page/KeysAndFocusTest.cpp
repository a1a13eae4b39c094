// The game page's keys and the app losing the player's focus: Escape leaves
// as control 0 does, only where control 0 means the lobby; a focus lost while
// auto play runs lets the round in flight end as auto play ends it, and no
// round follows.

#include "SlotPageFixture.h"
#include "lobby/GameSelectorMc.h"

namespace vs::test {
namespace {

// Five of symbol 0 on the middle row: 100 display credits on line 1.
const Screen kWin100 = columns({{2, 0, 7}, {3, 0, 6}, {4, 0, 5}, {5, 0, 4}, {6, 0, 3}});

class KeysAndFocus : public SlotPageTest {
protected:
    // Runs the page on until it is idle; false when it never is.
    bool untilIdle() {
        for (int i = 0; i < 3000 && status() != GameStatus::idle; ++i) app.advance(kTick);
        return status() == GameStatus::idle;
    }
};

TEST_F(KeysAndFocus, EscapeLeavesOnlyWhereControlZeroLeaves) {
    open(100);
    queueForcedNoWin();
    app.press(7);
    app.key(Key::Escape);
    EXPECT_NE(page(), nullptr) << "not during a spin";
    spinToEnd();

    app.press(1);
    app.advance(300);
    ASSERT_EQ(status(), GameStatus::infoPage);
    app.key(Key::Escape);
    EXPECT_EQ(status(), GameStatus::infoPage) << "control 1 is the way out of the info pages";
    for (int more = 0; more < 2; ++more) {  // the rules, the last rounds
        app.press(1);
        app.advance(300);
    }
    app.press(1);
    ASSERT_EQ(status(), GameStatus::idle);

    // Announced free games: every control starts them, Escape none.
    record().freeGames = 15;
    record().freeGame = 0;
    app.client().initGame(1);
    ASSERT_EQ(status(), GameStatus::bonusWaits);
    app.key(Key::Escape);
    EXPECT_EQ(status(), GameStatus::bonusWaits);
    EXPECT_EQ(record().freeGame, 0);

    record().freeGames = record().freeGame = 0;
    app.client().initGame(1);
    app.key(Key::Escape, true);
    EXPECT_NE(page(), nullptr) << "Alt+Escape is the desktop's";
    app.key(Key::Escape);
    EXPECT_EQ(page(), nullptr);
    EXPECT_NE(app.pageAs<GameSelectorMc>(), nullptr);
}

TEST_F(KeysAndFocus, FocusLostLetsAutoPlaysRoundEndAsItWouldThenStops) {
    open(100);
    app.press(2);  // one line at 1
    nextSpin(kWin100);
    app.hold(7, 2100);
    app.advance(1000 + kTick);
    ASSERT_TRUE(page()->autoPlay());
    app.focusLost();
    EXPECT_TRUE(page()->autoPlay()) << "the round in flight is still auto play's";
    ASSERT_TRUE(untilIdle());
    // Auto play took the win without waiting for the player, and spun no more.
    EXPECT_TRUE(record().isTaken);
    EXPECT_EQ(app.terminal().credits(), (100 - 1 + 100) * 10);
    EXPECT_EQ(cueCount("SoundReeling"), 1);
    EXPECT_FALSE(page()->autoPlay());
    EXPECT_FALSE(app.visible("auto_mc"));
    EXPECT_EQ(cueCount("SoundAutoStop"), 1);
    EXPECT_FALSE(app.bank().stopCtrlBlocking);

    // Back in focus, auto play started anew runs on as ever.
    app.focusGained();
    queuePooled({0.0, 0.0, 0.0});
    app.hold(7, 2100);
    app.advance(1000 + 2 * kSpinTicks * kTick + kTick);
    EXPECT_TRUE(page()->autoPlay());
    EXPECT_EQ(cueCount("SoundReeling"), 4);
}

TEST_F(KeysAndFocus, FocusLostBeforeAutoPlaysFirstSpinCallsItOff) {
    open(100);
    app.hold(7, 2100);
    ASSERT_TRUE(app.visible("auto_mc"));
    app.focusLost();
    EXPECT_FALSE(app.visible("auto_mc"));
    EXPECT_EQ(status(), GameStatus::idle);
    app.advance(2000);
    EXPECT_FALSE(page()->autoPlay());
    EXPECT_EQ(cueCount("SoundReeling"), 0);
    EXPECT_EQ(app.terminal().credits(), 1000) << "nothing staked";
}

}  // namespace
}  // namespace vs::test
