// The game page's keys and the app losing the player's focus: Escape leaves
// as control 0 does where control 0 means the lobby, and from every info
// page, pay table, the last rounds and a recalled round, to a lobby that
// stands on the game just left; a focus lost while
// auto play runs lets the round in flight end as auto play ends it, and no
// round follows.

#include <algorithm>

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

TEST_F(KeysAndFocus, EscapeLeavesEveryInfoPageAndARecallForALobbyOnTheGameJustLeft) {
    open(100);
    queueForcedNoWin();
    app.press(7);
    spinToEnd();
    const int pages = static_cast<int>(page()->infoPages().size());  // pay tables, rules, the last rounds
    ASSERT_GE(pages, 3);
    // Each info page, then a round recalled from the last one.
    for (int shown = 1; shown <= pages + 1; ++shown) {
        SCOPED_TRACE(shown);
        app.client().initGame(1);
        for (int k = 0; k < std::min(shown, pages); ++k) {
            app.press(1);
            app.advance(300);
        }
        if (shown > pages) {
            ASSERT_TRUE(app.click("game_0"));
        }
        ASSERT_EQ(status(), shown > pages ? GameStatus::recall : GameStatus::infoPage);
        app.key(Key::Escape);
        auto* lobby = app.pageAs<GameSelectorMc>();
        ASSERT_NE(lobby, nullptr);
        EXPECT_EQ(lobby->currentGame, 1) << "on the game just left";
        EXPECT_FALSE(lobby->keyFocus().ringShown()) << "the keyboard was not asked for the ring yet";
    }
    // The first arrow shows the ring and moves it.
    auto& lobby = *app.pageAs<GameSelectorMc>();
    const int left = lobby.currentSelect;
    app.key(Key::Right);
    EXPECT_TRUE(lobby.keyFocus().ringShown());
    EXPECT_EQ(lobby.currentSelect, left + 1);
    // Once the keyboard is in use, the lobby shows the ring at once on the game left.
    app.client().initGame(1);
    app.key(Key::Escape);
    EXPECT_TRUE(app.pageAs<GameSelectorMc>()->keyFocus().ringShown());
    EXPECT_EQ(app.pageAs<GameSelectorMc>()->currentSelect, left);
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
