// Chosen screens for every game: the draws worked out for a screen make the
// game's own draw give it through the app's sources, a spin on the page lands
// on it, and a screen the game never shows is refused with the reason.

#include "SlotPageFixture.h"
#include "slots/engine/SlotGamePage.h"
#include "support/ShippedGameCases.h"

namespace vs::test {
namespace {

// Checks screens in both directions for the shipped games: a screen drawn by the game's own rules
// is turned into draws, the draws are queued in the app's sources, and the same screen has to come
// out again, first from the rules alone and then from a spin on the page. The fixture opens the
// game given as the test parameter, and both its rules and its round record come from the page
// then open. The last test needs no fixture: it opens games by number and matches part of the
// error given for symbol lists that must be refused.
class ChosenScreenTest : public SlotPageTestBase, public ::testing::WithParamInterface<const GameEntry*> {
protected:
    const GameRules& openGame() {
        app.terminal().setCredits(100000);
        app.terminal().maxWin = 1e9;  // the pool pays any chosen screen
        app.client().initGame(GetParam()->id);
        auto* page = app.pageAs<SlotGamePage>();
        if (!page) {
            ADD_FAILURE() << "no slot page";
            // ASSERT cannot be used in a function that returns a reference, and without a page
            // there are no rules to return, so the whole test program stops here.
            std::abort();
        }
        return page->rules();
    }
    GameProperties& record() { return app.pageAs<SlotGamePage>()->game(); }
};

TEST_P(ChosenScreenTest, EveryScreenTheGameDrawsCanBeChosen) {
    const GameRules& rules = openGame();
    std::vector<int> counts{0};
    if (rules.hasFreeGames()) counts = {0, rules.tables().freeGames, 2 * rules.tables().freeGames};
    // Separate from the app's sources, so drawing a wanted screen takes nothing from the queued
    // draws.
    SimRandomContext own(17);
    for (int freeGames : counts) {
        for (int i = 0; i < 200; ++i) {
            Screen wanted{};
            rules.getRandomSlots(own, freeGames, false, wanted);
            const chosen::Result r = chosen::screenDraws(rules, wanted, freeGames);
            ASSERT_TRUE(r.ok()) << r.error;
            queue(r.draws);
            Screen drawn{};
            rules.getRandomSlots(appRandom(), freeGames, false, drawn);
            ASSERT_EQ(drawn, wanted) << freeGames << " free games, screen " << i;
            // A matching screen is not enough: a draw left in either queue would be taken by the
            // next screen and shift all its draws.
            ASSERT_EQ(Common::queuedPooled(), 0u);
            ASSERT_EQ(app.random->left(), 0u);
        }
    }
}

TEST_P(ChosenScreenTest, APaidSpinLandsOnTheChosenScreen) {
    const GameRules& rules = openGame();
    SimRandomContext own(5);
    for (int spin = 0; spin < 3; ++spin) {
        Screen wanted{};
        // Screens with the bonus symbol on three or more reels are drawn again, because the loop
        // below answers only winWaits and would never get a round out of bonusWaits.
        do rules.getRandomSlots(own, 0, false, wanted);
        while (rules.hasFreeGames() && rules.reelsShowing(wanted, rules.tables().bonusSlotIndex) > 2);
        queueSpin(rules, wanted, 0);
        app.press(7);
        EXPECT_EQ(rules.toScreen(record().slots), wanted) << "spin " << spin;
        // The round runs to its end (a win waits for the take).
        for (int t = 0; t < 1000 && app.pageAs<SlotGamePage>()->gameStatus() != GameStatus::idle; ++t) {
            if (app.pageAs<SlotGamePage>()->gameStatus() == GameStatus::winWaits) app.press(7);
            app.advance(kTick);
        }
        ASSERT_EQ(app.pageAs<SlotGamePage>()->gameStatus(), GameStatus::idle);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, ChosenScreenTest, ::testing::ValuesIn(shippedGameCases()), shippedGameName);

TEST(ChosenScreens, AScreenTheGameNeverShowsIsRefused) {
    struct Case {
        const char* why;
        int game;
        std::vector<int> symbols;
        const char* error;
    };
    // Symbols run down each reel in turn, three to a reel here. Index 11 is therefore the bottom
    // of reel 4, where the repeated 0 is refused, and index 4 the middle of reel 2, where the 9
    // is.
    const std::vector<int> fine{0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5};
    const Case cases[] = {
        {"nine symbols on five reels", 1, {0, 1, 2, 3, 4, 5, 6, 7, 8}, "shows 15 symbols, not 9"},
        {"fifteen on three reels", 68, fine, "shows 9 symbols, not 15"},
        {"a symbol the game lacks", 1, {13, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5}, "symbols 0 to 12, not 13"},
        {"a symbol twice on a reel", 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 0, 3, 4, 5}, "reel 4 of Lumarel"},
        {"a stone on reel 2", 13, {0, 1, 2, 3, 9, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5}, "reel 2 of Varento"},
        {"a seven twice on a stacked reel", 68, {6, 6, 1, 2, 3, 4, 0, 1, 2}, "reel 1 of Brasko"},
    };
    AppHarness app(inMemory());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        app.client().initGame(c.game);
        const GameRules& rules = app.pageAs<SlotGamePage>()->rules();
        const chosen::Result r = chosen::spinDraws(rules, c.symbols, 0);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
    }
    // A stacked reel may repeat its other symbols.
    app.client().initGame(68);
    EXPECT_TRUE(chosen::spinDraws(app.pageAs<SlotGamePage>()->rules(), std::vector<int>{3, 3, 3, 0, 1, 2, 4, 4, 4}, 0).ok());
}

}  // namespace
}  // namespace vs::test
