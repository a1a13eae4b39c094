#pragma once
// One game page open on the shared slot-page fixture; a test names the game.

#include "slots/engine/SlotGamePage.h"
#include "support/SlotPageBase.h"

namespace vs::test {

template <class Game>
class GamePageTest : public SlotPageTestBase {
protected:
    virtual int gameId() const = 0;
    virtual GameProperties& record() = 0;
    const GameRules& rules() { return page()->rules(); }

    // Opens the game with this balance in display credits; the pool pays any
    // win unless a test says otherwise.
    void open(int displayCredits, double pool = 1e9) {
        app.terminal().maxWin = pool;
        app.terminal().setCredits(static_cast<std::int64_t>(displayCredits) * 10);
        app.client().initGame(gameId());
        ASSERT_NE(page(), nullptr);
    }
    Game* page() { return app.pageAs<Game>(); }
    GameStatus status() { return page()->gameStatus(); }
    Clip& view() { return *page()->view; }
    int messageFrame() { return view().require("message_mc").currentFrame(); }

    // The next spin (paid or free) lands on `screen`.
    void nextSpin(const Screen& screen) { queueSpin(rules(), screen, record().freeGames); }
    // The next `count` spins, drawn with `freeGames` to go, land on screenOf(i).
    template <class ScreenOf>
    void nextSpins(int count, int freeGames, ScreenOf screenOf) {
        queueSpins(rules(), count, freeGames, screenOf);
    }
    // A spin at the bet and lines set, onto `screen`, shown to its end.
    void spinOneLine(const Screen& screen) {
        nextSpin(screen);
        app.press(7);
        spinToEnd();
    }
    // Opens the game, chooses one line at bet 1 and spins onto `screen`.
    void paidOneLineSpin(const Screen& screen, bool clearCuesFirst = false) {
        open(100);
        app.press(2);
        if (clearCuesFirst) app.audio.clearEntries();
        spinOneLine(screen);
    }
    // The cues played so far that `wanted` picks, in order, each followed by a space.
    template <class Pred>
    std::string cuesPlayed(Pred wanted) {
        std::string s;
        for (const std::string& c : playedCues())
            if (wanted(c)) s += c + " ";
        return s;
    }
};

}  // namespace vs::test
