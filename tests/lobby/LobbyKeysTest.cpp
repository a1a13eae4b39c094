// The lobby from the keyboard: the highlight shows only once a key asks for
// it, left and right move it as the bank's controls 2 and 6 do (through the
// gate), up and down reach the card bonus and All In, Enter picks as a click
// does, and Escape asks whether to quit.
#include <gtest/gtest.h>

#include "account/AccountSaver.h"
#include "client/GameCatalog.h"
#include "lobby/GameSelectorMc.h"
#include "support/AppHarness.h"
#include "support/PageProbe.h"

namespace vs {
namespace {

using test::AppHarness;
using test::inMemory;
using test::PageProbe;

// The ring on screen, whichever class it is; nullptr when none shows.
Clip* shownRing(Clip& c) {
    if (!c.visible()) return nullptr;
    if (c.className().size() > 4 && c.className().ends_with("Ring")) return &c;
    for (const auto& k : c.children())
        if (Clip* r = shownRing(*k)) return r;
    return nullptr;
}

class LobbyKeys : public ::testing::Test {
protected:
    GameSelectorMc& lobby() {
        auto* page = app.pageAs<GameSelectorMc>();
        if (!page) {
            ADD_FAILURE() << "the lobby is not shown";
            std::abort();
        }
        return *page;
    }
    std::string ring() {
        Clip* r = shownRing(app.root());
        return r ? r->className() : "-";
    }
    // The ring stands where the clip does.
    bool ringOn(const std::string& name) {
        Clip* r = shownRing(app.root());
        Clip* c = app.find(name);
        if (!r || !c) return false;
        double rx = 0, ry = 0, cx = 0, cy = 0;
        r->localToGlobal(rx, ry);
        c->localToGlobal(cx, cy);
        return std::abs(rx - cx) < 0.01 && std::abs(ry - cy) < 0.01;
    }

    AppHarness app{inMemory()};
};

TEST_F(LobbyKeys, AMousePlayerSeesNoRingAndTheArrowsMoveAsTheBanksControls) {
    EXPECT_EQ(ring(), "-");
    app.key(Key::Right);
    EXPECT_EQ(lobby().currentSelect, 0) << "the first key only shows the ring";
    EXPECT_TRUE(ringOn("game_btn_0"));

    struct Step {
        Key key;
        int select;
    };
    // Right from the last tile and left from the first wrap round, as the next
    // and previous arrows do (the page is built anew).
    const int last = static_cast<int>(GameCatalog::ids().size() - 1) % GameSelectorMc::gamesPerPage;
    for (const Step& s : {Step{Key::Right, 1}, Step{Key::Left, 0}, Step{Key::Left, last}, Step{Key::Right, 0},
                          Step{Key::Right, 1}, Step{Key::Right, 2}, Step{Key::Right, 3}}) {
        app.key(s.key);
        EXPECT_EQ(lobby().currentSelect, s.select) << keyName(s.key);
        EXPECT_EQ(app.frame("game_btn_" + std::to_string(s.select)), 2);
        EXPECT_TRUE(ringOn("game_btn_" + std::to_string(s.select)));
    }
    // Down and up keep the column, and the tile highlight follows the ring.
    app.key(Key::Up);
    EXPECT_EQ(lobby().currentSelect, 0);
    app.key(Key::Down);
    EXPECT_EQ(lobby().currentSelect, 3);

    // They go through the gate: a blocking in force holds them.
    app.bank().setCtrlBlocking("test", true);
    app.key(Key::Left);
    EXPECT_EQ(lobby().currentSelect, 3);
}

TEST_F(LobbyKeys, EnterOpensTheHighlightedGameAndTheButtonsAboveAsTheirClicks) {
    PageProbe lumarel("LumarelGame", PageProbe::emptyPage());
    PageProbe cards("CardsBonus", PageProbe::emptyPage());
    PageProbe gamble("GambleBonus", PageProbe::emptyPage());
    app.key(Key::Enter);
    app.key(Key::Right);
    app.key(Key::Enter);
    EXPECT_EQ(lumarel.built, 1);
    EXPECT_EQ(lumarel.lastArgs.gameId, 1);

    // Back from the game the ring stands on its tile, the second; up to the
    // card bonus, right to All In.
    app.client().initGameSelector();
    EXPECT_NE(ring(), "-") << "once the keys are in use a new page shows its ring at once";
    EXPECT_EQ(lobby().currentSelect, 1);
    app.key(Key::Up);
    EXPECT_TRUE(ringOn("button_bonus_mc"));
    app.key(Key::Right);
    EXPECT_TRUE(ringOn("allin_mc"));
    app.key(Key::Space);
    EXPECT_EQ(gamble.built, 1);
    EXPECT_EQ(gamble.lastArgs.win, 1000);

    // Without a balance All In is hidden, and the ring never goes there.
    app.terminal().setCredits(0);
    app.client().initGameSelector();
    app.key(Key::Up);
    app.key(Key::Right);
    EXPECT_TRUE(ringOn("button_bonus_mc"));
    app.key(Key::Enter);
    EXPECT_EQ(cards.built, 1);
}

TEST_F(LobbyKeys, EscapeAsksToQuitAndNothingUnderThePanelAnswers) {
    PageProbe cards("CardsBonus", PageProbe::emptyPage());
    PageProbe lumarel("LumarelGame", PageProbe::emptyPage());
    int quits = 0;
    app.app().onQuitRequested = [&quits] { ++quits; };
    app.key(Key::Right);

    app.key(Key::Escape);
    EXPECT_TRUE(app.visible("quit_mc"));
    EXPECT_EQ(ring(), "-");
    app.key(Key::Right);
    app.key(Key::Space);
    app.input(1);
    // A click on a tile lands on the panel's backdrop.
    Clip& tile = *app.find("game_btn_1");
    double x = 20, y = 20;
    tile.localToGlobal(x, y);
    app.stage().pointerDown(x, y);
    app.stage().pointerUp(x, y);
    EXPECT_EQ(lobby().currentSelect, 0);
    EXPECT_EQ(cards.built + lumarel.built, 0);
    EXPECT_EQ(quits, 0);

    app.key(Key::Escape);
    EXPECT_FALSE(app.visible("quit_mc"));
    EXPECT_TRUE(ringOn("game_btn_0"));
    app.key(Key::Escape);
    app.key(Key::Enter);
    EXPECT_EQ(quits, 1);

    // The panel's own buttons, for the mouse.
    ASSERT_TRUE(app.click("stay_btn"));
    EXPECT_FALSE(app.visible("quit_mc"));
    app.key(Key::Escape);
    ASSERT_TRUE(app.click("quit_btn"));
    EXPECT_EQ(quits, 2);
}

// While "PROGRESS IS NOT BEING SAVED" stands, the lobby's quit panel says the
// latest balance is not stored, and quitting (from the panel, by Enter, or by
// the window's close button) asks once more over any page.
TEST_F(LobbyKeys, QuittingWhileTheBalanceIsNotStoredAsksASecondTime) {
    int quits = 0;
    app.app().onQuitRequested = [&quits] { ++quits; };
    app.memoryStore->failWrite = "database or disk is full (13)";
    app.terminal().onSave();
    app.advance(1);
    ASSERT_TRUE(app.visible("save_warning_mc"));

    app.key(Key::Escape);
    EXPECT_TRUE(app.visible("quit_mc"));
    EXPECT_EQ(app.text("quit_mc.kept_txt"), "THE LATEST BALANCE IS NOT STORED");
    app.key(Key::Enter);
    EXPECT_EQ(quits, 0);
    EXPECT_TRUE(app.visible("unsaved_quit_mc"));
    EXPECT_EQ(app.text("unsaved_quit_mc.warning_txt"), "The latest balance is not stored: quitting now loses it.");
    app.key(Key::Escape);
    EXPECT_FALSE(app.visible("unsaved_quit_mc"));
    EXPECT_TRUE(app.visible("quit_mc")) << "back to the first question";
    ASSERT_TRUE(app.click("quit_btn"));
    EXPECT_TRUE(app.visible("unsaved_quit_mc"));
    app.key(Key::Right);
    app.input(1);
    EXPECT_EQ(quits, 0) << "nothing under the question answers";
    app.key(Key::Enter);
    EXPECT_EQ(quits, 1);

    // The window's close button asks the same.
    ASSERT_TRUE(app.click("play_on_btn"));
    app.key(Key::Escape);
    app.app().onCloseRequested();
    EXPECT_TRUE(app.visible("unsaved_quit_mc"));
    ASSERT_TRUE(app.click("quit_anyway_btn"));
    EXPECT_EQ(quits, 2);

    // Stored again: the question goes, and quitting asks nothing more.
    app.memoryStore->failWrite.clear();
    app.advance(AccountSaver::kRetryMs + 1);
    EXPECT_FALSE(app.visible("save_warning_mc"));
    EXPECT_FALSE(app.visible("unsaved_quit_mc"));
    app.app().onCloseRequested();
    EXPECT_EQ(quits, 3);
    app.key(Key::Escape);
    EXPECT_EQ(app.text("quit_mc.kept_txt"), "YOUR BALANCE IS KEPT FOR NEXT TIME");
    app.key(Key::Enter);
    EXPECT_EQ(quits, 4);
}

}  // namespace
}  // namespace vs
