#pragma once
// The Lumarel page open on the shared slot-page fixture.

#include "slots/engine/OutcomeControl.h"
#include "slots/games/lumarel/LumarelGame.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "support/SlotPageBase.h"

namespace vs::test {

// Middle row 1, 2, 3, 4, 5: nothing pays on line 1 and no bonus symbol shows.
inline Screen noWinScreen() { return columns({{6, 1, 8}, {6, 2, 8}, {6, 3, 8}, {6, 4, 8}, {6, 5, 8}}); }
// Three of symbol 0 on line 1: 5 display credits at one line and bet 1.
inline const Screen kWin5 = columns({{2, 0, 7}, {3, 0, 6}, {4, 0, 5}, {5, 1, 4}, {6, 2, 3}});
// Bonus symbols on reels 0 to 2 and nothing on line 1: a scatter of 3.
inline const Screen kTrigger = columns({{12, 1, 8}, {12, 2, 8}, {12, 3, 8}, {6, 4, 8}, {6, 5, 8}});
inline constexpr std::int64_t kSlideTick = 20;
inline constexpr int kSlideTicks = 13;

class SlotPageTest : public SlotPageTestBase {
protected:
    // Opens the game with this balance in display credits.
    void open(int displayCredits) {
        app.terminal().setCredits(static_cast<std::int64_t>(displayCredits) * 10);
        app.client().initGame(1);
        ASSERT_NE(page(), nullptr);
    }
    LumarelGame* page() { return app.pageAs<LumarelGame>(); }
    // A win of 5 waiting for take or double-up, on one line at bet 1.
    void winFive() {
        open(100);
        app.press(2);
        nextSpin(kWin5);
        app.press(7);
        spinToEnd();
        app.advance(743);
        ASSERT_EQ(status(), GameStatus::winWaits);
        ASSERT_EQ(record().paid(), 5);
    }
    // The double-up panel slid in and waiting for a colour.
    void openGamble() {
        app.press(8);
        app.advance(kSlideTicks * kSlideTick);
        ASSERT_EQ(status(), GameStatus::gamble);
    }
    GameProperties& record() { return app.terminal().roundRecord<GameProperties>("lumarel"); }
    GameStatus status() { return page()->gameStatus(); }
    // The page's own message clip (the bonus messages hold inner ones of the same name).
    int messageFrame() { return page()->view->require("message_mc").currentFrame(); }

    // The next spin (paid or free) lands on `screen`.
    void nextSpin(const Screen& screen) { queueSpin(lumarelRules(), screen, record().freeGames); }
    // The next `count` spins, drawn with `freeGames` to go, land on screenOf(i).
    template <class ScreenOf>
    void nextSpins(int count, int freeGames, ScreenOf screenOf) {
        queueSpins(lumarelRules(), count, freeGames, screenOf);
    }
};

}  // namespace vs::test
