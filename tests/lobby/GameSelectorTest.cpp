// The lobby: balance and currency, tiles and their highlight, the arrows, the
// All-In button and the free-ticket countdown on the server clock.
#include <gtest/gtest.h>

#include "client/Common.h"
#include "client/GameCatalog.h"
#include "client/SyncTimer.h"
#include "lobby/GameSelectorMc.h"
#include "platform/display/ClipRegistry.h"
#include "support/AppHarness.h"
#include "support/PageProbe.h"

namespace vs {
namespace {

using test::AppHarness;
using test::AppOptions;
using test::inMemory;
using test::PageProbe;

// Returns a reference, so callers need no null check. Fetch it again after anything that rebuilds
// or changes the page, since the old reference belongs to the earlier page.
GameSelectorMc& lobby(AppHarness& app) {
    auto* page = app.pageAs<GameSelectorMc>();
    if (!page) {
        ADD_FAILURE() << "the lobby is not shown";
        // An ASSERT cannot be used in a function that returns a value, and there is no page to
        // refer to, so the failure is recorded and the process ends.
        std::abort();
    }
    return *page;
}

// One credit shows as a tenth of a currency unit. All-In is offered for any balance above zero,
// even for 5 credits, which are less than one whole unit.
TEST(GameSelector, BalanceTextAndAllInVisibility) {
    AppHarness app(inMemory());
    struct Case {
        int credits;
        const char* text;
        bool allIn;
    };
    for (const Case& c : {Case{0, "0.00", false}, Case{5, "0.50", true}, Case{9, "0.90", true},
                          Case{10, "1.00", true}, Case{10000, "1000.00", true}, Case{12345, "1234.50", true}}) {
        app.terminal().setCredits(c.credits);
        // The lobby is built anew for each case, because setting the credits alone does not
        // refresh All-In on a page already standing.
        app.client().initGameSelector();
        EXPECT_EQ(app.text("balance_txt"), c.text) << c.credits;
        EXPECT_EQ(app.visible("allin_mc"), c.allIn) << c.credits;
    }
    EXPECT_EQ(app.text("currency_txt"), "CHP");
}

// The stake is the balance divided by 10 and cut to a whole number: 12345 credits stake 1234, and
// 9 credits stake 0 but still open the gamble page.
TEST(GameSelector, AllInStakesTheWholeBalanceInCredits) {
    AppHarness app(inMemory());
    // The probe takes the place of the page registered under this name, counting how often it is
    // built and keeping the arguments it was opened with.
    PageProbe gamble("GambleBonus", PageProbe::emptyPage());
    struct Case {
        int credits, stake;
    };
    for (const Case& c : {Case{1, 0}, Case{9, 0}, Case{10, 1}, Case{12345, 1234}}) {
        app.terminal().setCredits(c.credits);
        app.client().initGameSelector();
        const int before = gamble.built;
        ASSERT_TRUE(app.click("allin_mc"));
        EXPECT_EQ(gamble.built, before + 1) << c.credits;
        EXPECT_EQ(gamble.lastArgs.win, c.stake) << c.credits;
        EXPECT_EQ(gamble.lastArgs.fromPage, GameSelectorMc::mainPage);
    }
    app.terminal().setCredits(0);
    app.client().initGameSelector();
    const int before = gamble.built;
    // The button is hidden at zero credits, so the control input is used to show that this way in
    // is closed as well.
    app.input(4);
    EXPECT_EQ(gamble.built, before) << "no All-In on an empty balance";
}

// The last listed game: its tile on the last page of tiles.
int lastTile() { return static_cast<int>(GameCatalog::ids().size() - 1) % GameSelectorMc::gamesPerPage; }

// Frame 2 of a tile is the highlighted one and frame 1 the plain one. The expectations are taken
// from the catalogue, so they hold for one page of tiles or two.
TEST(GameSelector, ArrowsMoveTheHighlightAndWrap) {
    AppHarness app(inMemory());
    const std::vector<int> ids = GameCatalog::ids();
    GameSelectorMc& page = lobby(app);
    EXPECT_EQ(page.currentSelect, 0);
    EXPECT_EQ(page.currentGame, ids.front());
    EXPECT_EQ(app.frame("game_btn_0"), 2);

    // Going left from the first game wraps to the last one, which may be on another page of tiles.
    app.click("button_left_mc");
    EXPECT_EQ(page.currentSelect, lastTile());
    EXPECT_EQ(page.currentGame, ids.back());
    EXPECT_EQ(app.frame("game_btn_" + std::to_string(lastTile())), 2);
    // If the last game is first on its own page, tile 0 is the highlighted tile and cannot be
    // expected to be plain.
    if (lastTile() != 0) {
        EXPECT_EQ(app.frame("game_btn_0"), 1);
    }

    app.click("button_right_mc");
    EXPECT_EQ(page.currentSelect, 0);
    EXPECT_EQ(page.currentGame, ids.front());
    app.click("button_right_mc");
    app.click("button_right_mc");
    if (ids.size() <= GameSelectorMc::gamesPerPage) {
        // On the one page of tiles the arrows move the highlight.
        EXPECT_EQ(page.currentSelect, 2);
        EXPECT_EQ(page.currentGame, ids[2]);
        for (int s = 0; s < GameSelectorMc::gamesPerPage; ++s)
            EXPECT_EQ(app.frame("game_btn_" + std::to_string(s)), s == 2 ? 2 : 1) << s;
    } else {
        // With more pages they turn them: there and back again.
        EXPECT_EQ(page.currentSelect, 0);
        EXPECT_EQ(page.currentGame, ids.front());
    }
    EXPECT_TRUE(app.bank().ctrlBlocking().empty()) << "the listener lets go of its blocking";
}

TEST(GameSelector, TilesShowTheirGamesAndOpenThem) {
    AppHarness app(inMemory());
    const std::vector<int> ids = GameCatalog::ids();
    // Indexing ids by tile needs a catalogue that fills the first page. The image's frame number
    // is the game's id, not the tile's position.
    for (int s = 0; s < GameSelectorMc::gamesPerPage; ++s) {
        const std::string tile = "game_btn_" + std::to_string(s);
        EXPECT_EQ(app.frame(tile + ".game_image_mc"), ids[static_cast<std::size_t>(s)]) << s;
        EXPECT_FALSE(app.visible(tile + ".coming_soon_mc")) << s;
        EXPECT_DOUBLE_EQ(app.find(tile)->x(), GameSelectorMc::coordsX[s]);
        EXPECT_DOUBLE_EQ(app.find(tile)->y(), GameSelectorMc::coordsY[s]);
    }
    const int fourth = ids[3];
    // The probe stands in for the fourth game's page class, so the click is checked by the id
    // handed over without building the real game.
    PageProbe game(GameCatalog::byId(fourth)->pageClass(), PageProbe::emptyPage());
    ASSERT_TRUE(app.click("game_btn_3"));
    EXPECT_EQ(game.built, 1);
    EXPECT_EQ(game.lastArgs.gameId, fourth);
    EXPECT_TRUE(app.bank().buttonsEnabled());
}

TEST(GameSelector, ControlTableOpensPagesAndMovesTheHighlight) {
    AppHarness app(inMemory());
    const std::vector<int> ids = GameCatalog::ids();
    PageProbe cards("CardsBonus", PageProbe::emptyPage());
    PageProbe last(GameCatalog::byId(ids.back())->pageClass(), PageProbe::emptyPage());
    EXPECT_EQ(app.bank().ctrlBtnsEnabled(), GameSelectorMc::mask);
    // Input 6 steps forward game by game, from ids[0] to ids[2]. Three presses of input 2 then go
    // back over ids[1] and ids[0] and wrap to the last game.
    app.input(6);
    app.input(6);
    EXPECT_EQ(lobby(app).currentGame, ids[2]);
    app.input(2);
    app.input(2);
    app.input(2);
    EXPECT_EQ(lobby(app).currentGame, ids.back());
    app.input(8);   // off in the lobby's mask
    app.input(17);
    // Neither of the two inputs above may leave the lobby; otherwise input 7 would no longer act
    // on the highlighted game.
    ASSERT_NE(app.pageAs<GameSelectorMc>(), nullptr);
    app.input(7);
    EXPECT_EQ(last.built, 1);
    EXPECT_EQ(last.lastArgs.gameId, ids.back());

    app.client().initGameSelector();
    // The fixed 5 is the last game's tile, so it changes with the catalogue whenever lastTile()
    // does.
    EXPECT_EQ(lobby(app).currentSelect, 5) << "back from a game, the lobby stands on it";
    app.click("button_bonus_mc");
    EXPECT_EQ(cards.built, 1);
}

// In these tests the ticket button's frame tells its state: 1 is ready, 3 counts down, 4 gives the
// reason for a missing clock, and 2 is shown while there is nothing to tell yet. Each test gets
// its own harness, so a stamp set in one does not reach the next.
class FreeTicket : public ::testing::Test {
protected:
    // After start-up the clock has its answer (1700000000) but has not ticked yet.
    AppHarness app{inMemory()};
    // Returns a reference into the terminal, so setting a stamp through it changes the account the
    // lobby reads.
    CardsBonusProperties& card() { return app.terminal().cardsBonusProperties; }
    std::int64_t now() { return static_cast<std::int64_t>(SyncTimer::sharedInstance().time()); }
};

TEST_F(FreeTicket, FreshInstallIsStampedAtTheFirstSynchronisedTick) {
    EXPECT_EQ(app.frame("bonus_btn_mc"), 2) << "the clock had not answered when the lobby was built";
    // A stamp of -1 means that none has been set.
    EXPECT_EQ(card().lastFreeTicketTime(), -1) << "the clock's answer shows, the tick stamps";
    app.advance(1000);
    EXPECT_EQ(now(), 1700000001);
    EXPECT_EQ(card().lastFreeTicketTime(), 1700000001);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 2);
    EXPECT_EQ(app.stored("terminal_data"), app.terminal().record()) << "the stamp is saved";
    // The tick that stamps leaves the frame alone. One second later 14400 - 1 = 14399 seconds
    // remain, shown as 3:59:59.
    app.advance(1000);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 3);
    EXPECT_EQ(app.text("bonus_btn_mc.time_txt"), "3:59:59");
}

// A player coming back sees the countdown with the clock's answer, not a second later.
TEST(FreeTicketClock, TheCountdownComesWithTheAnswer) {
    AppOptions o = inMemory();
    o.serverTime = std::nullopt;
    AppHarness app(o);
    // The stamp lies 60 seconds before the time the server will give, so 14400 - 60 = 14340
    // seconds remain, which is 3:59:00.
    app.terminal().cardsBonusProperties.setLastFreeTicketTime(1700000000 - 60);
    app.advance(1000);
    ASSERT_EQ(app.frame("bonus_btn_mc"), 4) << "no clock yet";
    app.http.setFallback(ScriptedAnswer::body("1700000000"));
    // Activating the app asks for the time again. Advancing by 0 delivers the answer without
    // letting a second pass, so a tick cannot be what starts the countdown.
    app.app().onAppActivated();
    app.advance(0);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 3);
    EXPECT_EQ(app.text("bonus_btn_mc.time_txt"), "3:59:00");
}

TEST_F(FreeTicket, StampInTheFutureIsPulledBack) {
    // This stamp is 9998 seconds ahead of the clock at the next tick. Left as it is, it would
    // stretch the wait from 14400 to 24398 seconds.
    card().setLastFreeTicketTime(1700009999);
    app.advance(1000);
    EXPECT_EQ(card().lastFreeTicketTime(), 1700000001);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 2);
}

TEST_F(FreeTicket, ReadyOnceTheIntervalHasPassed) {
    const std::int64_t t1 = 1700000001;  // the clock after one tick
    // At the first tick 14399 seconds have passed and one is left; at the second the full 14400
    // have passed and the ticket is ready.
    card().setLastFreeTicketTime(t1 - 14400 + 1);
    app.advance(1000);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 3);
    EXPECT_EQ(app.text("bonus_btn_mc.time_txt"), "0:00:01");
    app.advance(1000);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 1);
    // Further ticks must not stamp again, or a ticket not yet taken would go back to counting
    // down.
    app.advance(5000);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 1);
}

TEST_F(FreeTicket, WaitsWhileTheClockIsNotSynchronised) {
    card().setLastFreeTicketTime(1600000000);
    app.advance(1000);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 1);
    // The request stays unanswered, so after the activation the clock counts as not synchronised
    // and the ticks leave the button alone.
    app.http.setFallback(ScriptedAnswer::hold());
    app.app().onAppActivated();
    app.advance(3000);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 1) << "untouched since the last synchronised tick";
    // A rebuilt lobby does not inherit the ready frame; it waits for the clock, and the old stamp
    // must survive that.
    app.client().initGameSelector();
    EXPECT_EQ(app.frame("bonus_btn_mc"), 2);
    EXPECT_EQ(card().lastFreeTicketTime(), 1600000000);
}

TEST(FreeTicketClock, WhereNoClockCanBeHadTheButtonSaysWhyUntilOneAnswers) {
    AppOptions o = inMemory();
    o.serverTime = std::nullopt;  // every try fails
    AppHarness app(o);
    app.advance(1000);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 4);
    EXPECT_EQ(app.text("bonus_btn_mc.reason1_txt") + " " + app.text("bonus_btn_mc.reason2_txt") + " " +
                  app.text("bonus_btn_mc.reason3_txt"),
              "FREE TICKET WAITS FOR THE SERVER CLOCK");
    // The next try, 20 s later, finds a server.
    app.http.setFallback(ScriptedAnswer::body("1700000000"));
    // The extra two seconds leave room for the tick that stamps this fresh account and for the
    // next one, which shows the countdown.
    app.advance(SyncTimer::shortSyncTimeoutDelay + 2000);
    EXPECT_EQ(app.frame("bonus_btn_mc"), 3) << "counting down";
}

TEST_F(FreeTicket, AllInVisibilityFollowsTheClock) {
    app.terminal().setCredits(0);
    // The harness starts with a balance above zero, so the button was visible when the lobby was
    // built and stays so until a tick looks at the credits again.
    EXPECT_TRUE(app.visible("allin_mc")) << "set on construction only";
    app.advance(1000);
    EXPECT_FALSE(app.visible("allin_mc"));
}

TEST(GameSelectorDeathTest, CountdownFieldIsRequiredWhenTheLobbyIsBuilt) {
    // The block runs in a child process, so the altered button class does not reach other tests.
    // The harness is held back from starting so that the field is gone before the lobby is built.
    EXPECT_DEATH(
        {
            AppOptions o = inMemory();
            o.start = false;
            AppHarness app(o);
            ClipClass bonusBtn = *ClipRegistry::classOf("LobbyBonusBtn");
            for (FrameDesc& f : bonusBtn.frames)
                std::erase_if(f.texts, [](const TextDesc& t) { return t.name == "time_txt"; });
            ClipRegistry::define(bonusBtn);
            app.start();  // the clock has not answered: nothing is counting down yet
        },
        "missing child 'time_txt'");
}

TEST(GameSelectorText, CreditsTextRule) {
    EXPECT_EQ(GameSelectorMc::creditsText(0), "0.00");
    EXPECT_EQ(GameSelectorMc::creditsText(5), "0.50");
    EXPECT_EQ(GameSelectorMc::creditsText(10), "1.00");
    EXPECT_EQ(GameSelectorMc::creditsText(12345), "1234.50");
    // The largest int must come out exact: multiplying it by 10 as an int would overflow, and a
    // float would lose its last digits.
    EXPECT_EQ(GameSelectorMc::creditsText(2147483647), "214748364.70");
}

}  // namespace
}  // namespace vs
