#pragma once
// The Lumarel page open on the shared slot-page fixture.

#include "slots/engine/OutcomeControl.h"
#include "slots/games/lumarel/LumarelGame.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "support/SlotPageBase.h"

namespace vs::test {

// Middle row 1, 2, 3, 4, 5: nothing pays on line 1 and no bonus symbol shows.
inline Screen noWinScreen() { return columns({{6, 1, 8}, {6, 2, 8}, {6, 3, 8}, {6, 4, 8}, {6, 5, 8}}); }

class SlotPageTest : public SlotPageTestBase {
protected:
    // Opens the game with this balance in display credits.
    void open(int displayCredits) {
        app.terminal().setCredits(static_cast<std::int64_t>(displayCredits) * 10);
        app.client().initGame(1);
        ASSERT_NE(page(), nullptr);
    }
    LumarelGame* page() { return app.pageAs<LumarelGame>(); }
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
