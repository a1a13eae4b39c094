// The frame: layout, button table, messages, page switches and their teardown.
#include <gtest/gtest.h>

#include "client/IntervalsHolder.h"
#include "client/SoundManager.h"
#include "client/SyncTimer.h"
#include "lobby/GameSelectorMc.h"
#include "support/AppHarness.h"
#include "support/PageProbe.h"

namespace vs {
namespace {

using test::AppHarness;
using test::inMemory;
using test::PageProbe;

// w and h are the window in pixels; the other fields are in the frame's own units, before its
// scale is applied.
struct LayoutCase {
    int w, h;
    double screenX, screenY, screenW, screenH, leftX, rightX;
};

// At 1000x600, exactly 5:3, a 100 bank, the 800 screen and another 100 bank fill the width. At
// 1024x1024 the frame is 600 by 600 units: 60 + 480 + 60 across, and a 4:3 screen 360 high leaves
// (600 - 360) / 2 = 120 above it.
TEST(GameClientLayout, ScreenSitsBetweenTheBanksAtFourToThree) {
    AppHarness app(inMemory());
    GameClient& frame = app.client();
    Clip& screen = frame.view().require("screen_mc");
    Clip& left = frame.view().require("buttons_left_mc");
    Clip& right = frame.view().require("buttons_right_mc");
    Clip& bgLeft = frame.view().require("bgleft_mc");
    Clip& bgRight = frame.view().require("bgright_mc");
    // Narrower than 5:3 the banks shrink with the screen, as tall as it.
    for (const LayoutCase& c : {LayoutCase{1024, 768, 80, 60, 640, 480, 0, 720},
                                LayoutCase{1280, 720, 134, 0, 800, 600, 34, 934},
                                LayoutCase{800, 600, 80, 60, 640, 480, 0, 720},
                                LayoutCase{1024, 1024, 60, 120, 480, 360, 0, 540},
                                LayoutCase{1000, 600, 100, 0, 800, 600, 0, 900},
                                LayoutCase{2400, 1080, 267, 0, 800, 600, 167, 1067}}) {
        frame.recalculateSizes(c.w, c.h);
        const std::string at = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_DOUBLE_EQ(screen.x(), c.screenX) << at;
        EXPECT_DOUBLE_EQ(screen.y(), c.screenY) << at;
        EXPECT_DOUBLE_EQ(screen.width(), c.screenW) << at;
        EXPECT_DOUBLE_EQ(screen.height(), c.screenH) << at;
        EXPECT_DOUBLE_EQ(left.x(), c.leftX) << at;
        EXPECT_DOUBLE_EQ(right.x(), c.rightX) << at;
        EXPECT_DOUBLE_EQ(left.y(), c.screenY) << at;
        EXPECT_DOUBLE_EQ(left.height(), c.screenH) << at;
        EXPECT_DOUBLE_EQ(right.height(), c.screenH) << at;
        // The side backgrounds touch the outer edges of the banks, with no gap or overlap, however
        // far the banks move in from the window's edge.
        EXPECT_DOUBLE_EQ(bgLeft.x(), left.x() - bgLeft.width()) << at;
        EXPECT_DOUBLE_EQ(bgRight.x(), right.x() + right.width()) << at;
        EXPECT_DOUBLE_EQ(frame.view().height(), c.h) << at;
        // One scale, but for the whole pixel the frame's width is floored to.
        EXPECT_NEAR(frame.view().scaleX(), frame.view().scaleY(), 1.0 / frame.view().width()) << at;
        EXPECT_EQ(frame.view().x(), 0);
    }
}

// The left bank holds buttons 2 to 6 from top to bottom. The right bank holds 0 and 1 at the top,
// then 9, 8 and 7 going down, which is why its y values fall from button 7 to button 9. Slots are
// 96 units apart.
TEST(GameClientLayout, ButtonsStandInTheirBanksAndSlots) {
    AppHarness app(inMemory());
    const bool left[10] = {false, false, true, true, true, true, true, false, false, false};
    const double y[10] = {0, 96, 0, 96, 192, 288, 384, 384, 288, 192};
    Clip& leftFrame = app.client().view().require("buttons_left_mc").require("buttons_frame_mc");
    Clip& rightFrame = app.client().view().require("buttons_right_mc").require("buttons_frame_mc");
    for (int i = 0; i < 10; ++i) {
        Clip& btn = *app.bank().ctrlBtns()[i];
        EXPECT_EQ(btn.parent(), left[i] ? &leftFrame : &rightFrame) << i;
        EXPECT_DOUBLE_EQ(btn.y(), y[i]) << i;
        EXPECT_DOUBLE_EQ(btn.x(), 0) << i;
        // Clip frames count from 1, so button 0 shows its label on frame 1.
        EXPECT_EQ(btn.require("text_mc").currentFrame(), i + 1) << i;
    }
}

// The first message would end at 3000 ms and the second, shown at 2000, at 5000. If the first
// timeout were left running, it would hide the second message after only 1000 ms.
TEST(GameClientMessage, NewerMessageGetsItsOwnFullTime) {
    AppHarness app(inMemory());
    EXPECT_FALSE(app.visible("message_box_mc"));
    app.client().showMessage("FIRST");
    app.advance(2000);
    app.client().showMessage("SECOND");
    app.advance(2999);
    EXPECT_TRUE(app.visible("message_box_mc"));
    EXPECT_EQ(app.text("message_txt"), "SECOND");
    app.advance(1);
    EXPECT_FALSE(app.visible("message_box_mc"));
}

TEST(GameClientMessage, ClickHidesAtOnceAndMessageOutlivesAPageSwitch) {
    AppHarness app(inMemory());
    app.client().showMessage("HELLO");
    EXPECT_TRUE(app.click("message_box_mc"));
    EXPECT_FALSE(app.visible("message_box_mc"));

    // The 3000 ms run on across the switch: 1000 before it and 1999 after it still show the
    // message, and one more hides it. The switch neither cancels nor restarts the time.
    app.client().showMessage("OVER THE GAME");
    app.advance(1000);
    app.client().initGame(1);
    app.advance(1999);
    EXPECT_TRUE(app.visible("message_box_mc"));
    app.advance(1);
    EXPECT_FALSE(app.visible("message_box_mc"));
}

// Leaves one of each kind of leftover on the lobby (timers, input blocks, a sound, redraw hooks
// and a clock listener), then checks that none of them outlives the switch.
TEST(GameClientPages, SwitchTearsTheOldPageDown) {
    AppHarness app(inMemory());
    PageProbe probe("LumarelGame");
    GameClient& frame = app.client();
    int timerRuns = 0, redraws = 0, ticks = 0;
    frame.intervalsHolder().addInterval("LobbyProbe", 40, [&] { ++timerRuns; });
    frame.intervalsHolder().addTimeout("LobbyProbe", 500, [&] { ++timerRuns; });
    frame.inputInterface().setCtrlBlocking("click", true);
    frame.inputInterface().setCtrlBlocking("LobbyBusy", true);
    SoundManager::initBackgroundSound("SoundTakeSlow");
    frame.showCredits = [&] { ++redraws; };
    frame.showCurrency = [&] { ++redraws; };
    frame.showDenomination = [&] { ++redraws; };
    SyncTimer::sharedInstance().onTick = [&] { ++ticks; };
    Clip* lobbyView = app.page()->view.get();

    frame.initGame(1);
    // The probe noted the state while the new page was being built, so these lines fix the order:
    // controls are masked off and old blocks lifted before the page's constructor runs, not after
    // it.
    EXPECT_EQ(probe.built, 1);
    EXPECT_EQ(probe.maskAtBuild, ControlMask::allOff());
    EXPECT_FALSE(probe.blockedAtBuild);
    EXPECT_TRUE(probe.buttonsEnabledAtBuild);
    EXPECT_EQ(lobbyView->parent(), nullptr);
    EXPECT_TRUE(SoundManager::backgroundSounds.empty());
    EXPECT_TRUE(SoundManager::simpleSounds.empty());
    // The hooks are called directly, so the switch must leave something callable in each of them,
    // and it must no longer be the lobby's counter.
    frame.showCredits();
    frame.showCurrency();
    frame.showDenomination();
    // Long enough to catch either timer: in 3000 ms the 40 ms interval would have run 75 times and
    // the 500 ms timeout once.
    app.advance(3000);
    EXPECT_EQ(timerRuns, 0);
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(frame.inputInterface().ctrlBlocking().empty());
    Clip& pageFrame = frame.view().require("screen_mc").require("page_frame_mc");
    ASSERT_EQ(pageFrame.numChildren(), 1);
    EXPECT_EQ(pageFrame.childAt(0), app.page()->view.get());
}

TEST(GameClientPages, ThePagesListenerGoesWithIt) {
    AppHarness app(inMemory());
    // An empty page takes the place of the real one because it sets no listener of its own, which
    // would hide whether the lobby's was removed.
    PageProbe cards("CardsBonus", PageProbe::emptyPage());
    ASSERT_TRUE(app.bank().ctrlInputListener);
    app.client().initCardsBonus();
    EXPECT_FALSE(app.bank().ctrlInputListener) << "the lobby's listener left with the lobby";
}

// Ids 2 and 0 have no game here and both fall back to Lumarel, yet the page still receives the id
// that was asked for, as lastArgs.gameId shows.
TEST(GameClientPages, UnknownIdsOpenLumarelAndSidePagesSwitchTheBankOff) {
    AppHarness app(inMemory());
    PageProbe lumarel("LumarelGame");
    PageProbe varento("VarentoGame");
    PageProbe cards("CardsBonus");
    PageProbe gamble("GambleBonus");
    app.client().initGame(2);
    app.client().initGame(0);
    EXPECT_EQ(lumarel.built, 2);
    EXPECT_EQ(lumarel.lastArgs.gameId, 0);
    app.client().initGame(13);
    EXPECT_EQ(varento.built, 1);

    app.client().initCardsBonus();
    EXPECT_EQ(cards.built, 1);
    EXPECT_FALSE(cards.buttonsEnabledAtBuild);
    app.client().initGambleBonus(70, 1, 14);
    EXPECT_EQ(gamble.built, 1);
    EXPECT_EQ(gamble.lastArgs.win, 70);
    EXPECT_EQ(gamble.lastArgs.fromPage, 1);
    EXPECT_EQ(gamble.lastArgs.fromGame, 14);
    // Frame 1 of status_mc is a button that is off; the tests below see frame 2 when it is ready
    // and frame 3 while it is held down.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(app.bank().ctrlBtns()[i]->require("status_mc").currentFrame(), 1);
}

// The page pointer must be unchanged after every short press and 2500 ms hold, so a button may not
// even reopen the lobby, and currentSelect shows that none moves the selection.
TEST(GameClientPages, BankButtonsDoNothingOnTheLobby) {
    AppHarness app(inMemory());
    Page* lobby = app.page();
    for (int i = 0; i < 10; ++i) {
        app.press(i);
        app.hold(i, 2500);
        EXPECT_FALSE(app.bank().ctrlBtns()[i]->handCursor);
    }
    EXPECT_EQ(app.page(), lobby);
    EXPECT_EQ(app.pageAs<GameSelectorMc>()->currentSelect, 0);
}

TEST(GameClientPages, StandInGameReturnsThroughControlZeroOnly) {
    AppHarness app(inMemory());
    PageProbe stand("LumarelGame", PageRegistry::factory("PlaceholderGame"));
    app.client().initGame(1);
    EXPECT_EQ(app.text("title_txt"), "Lumarel");
    for (int i = 1; i < 10; ++i) {
        EXPECT_EQ(app.bank().ctrlBtns()[i]->require("status_mc").currentFrame(), 1) << i;
        app.press(i);
    }
    EXPECT_EQ(app.bank().ctrlBtns()[0]->require("status_mc").currentFrame(), 2);
    // The hold comes before the short press because the press leaves the page; after it there
    // would be no game left to test the hold on.
    app.hold(0, 2500);
    EXPECT_EQ(app.pageAs<GameSelectorMc>(), nullptr) << "the long press of 0 is off";
    app.press(0);
    EXPECT_NE(app.pageAs<GameSelectorMc>(), nullptr);
}

TEST(GameClientPages, StandInSidePageReturnsOnAClick) {
    AppHarness app(inMemory());
    PageProbe stand("CardsBonus", PageRegistry::factory("PlaceholderSide"));
    app.client().initCardsBonus();
    ASSERT_EQ(app.pageAs<GameSelectorMc>(), nullptr);
    app.press(0);
    EXPECT_EQ(app.pageAs<GameSelectorMc>(), nullptr) << "the bank is off on side pages";
    // The handler is copied out before it is called, since it replaces the page whose view holds
    // it and could otherwise be destroyed while still running.
    auto click = app.page()->view->onClick;
    ASSERT_TRUE(click);
    click();
    EXPECT_NE(app.pageAs<GameSelectorMc>(), nullptr);
}

// The stage point at the middle of a clip's drawn content.
void centreOf(const Clip& c, double& x, double& y) {
    // The bounds need not start at 0, so their origin is added to half the size. localToGlobal
    // then converts x and y in place, through the scale and position of the clip's parents.
    const Rect b = c.localBounds();
    x = b.x + b.w / 2;
    y = b.y + b.h / 2;
    c.localToGlobal(x, y);
}

// Sends real stage coordinates instead of calling handlers, so a wrong scale or offset, or a clip
// lying on top, would make the pointer miss. Tiles count from 0: game_btn_1 is the second one and
// opens game 1.
TEST(GameClientPages, PointerThroughTheLaidOutFrameReachesTilesAndBankButtons) {
    AppHarness app(inMemory());
    PageProbe stand("LumarelGame", PageRegistry::factory("PlaceholderGame"));
    double x = 0, y = 0;
    centreOf(*app.find("game_btn_1"), x, y);
    app.stage().pointerDown(x, y);
    app.stage().pointerUp(x, y);
    ASSERT_EQ(stand.built, 1) << "the tile under the pointer opens its game";
    EXPECT_EQ(stand.lastArgs.gameId, 1);

    centreOf(*app.bank().ctrlBtns()[0], x, y);
    app.stage().pointerDown(x, y);
    // Pressing only changes the button's look; the page is left on release, so both halves of the
    // click are needed.
    EXPECT_EQ(app.bank().ctrlBtns()[0]->require("status_mc").currentFrame(), 3);
    app.stage().pointerUp(x, y);
    EXPECT_NE(app.pageAs<GameSelectorMc>(), nullptr) << "button 0 of the right bank leads back";
}

TEST(GameClientNotification, BonusAboveZeroOnly) {
    AppHarness app(inMemory());
    const int before = app.terminal().credits();
    // Zero and negative amounts are ignored altogether: no credits move, and no message appears
    // that would announce an empty bonus.
    app.client().showNotificationResult(0);
    app.client().showNotificationResult(-3);
    EXPECT_EQ(app.terminal().credits(), before);
    EXPECT_FALSE(app.visible("message_box_mc"));
    app.client().showNotificationResult(1000);
    // One bonus credit is worth 10 in credits(), so 1000 adds 10000, while the message names the
    // amount as it was passed in.
    EXPECT_EQ(app.terminal().credits(), before + 10000);
    EXPECT_EQ(app.text("balance_txt"), "2000.00");
    EXPECT_EQ(app.text("message_txt"), "1000 BONUS CREDITS ADDED");
}

TEST(GameClientActivation, ClockDropsItsTimeWhenTheAppComesBack) {
    AppHarness app(inMemory());
    app.advance(1000);
    EXPECT_GT(SyncTimer::sharedInstance().time(), 0);
    // Requests sent on activation stay unanswered, so no reply can set a new time before the check
    // for 0.
    app.http.setFallback(ScriptedAnswer::hold());
    app.app().onAppActivated();
    EXPECT_EQ(SyncTimer::sharedInstance().time(), 0);
}

}  // namespace
}  // namespace vs
