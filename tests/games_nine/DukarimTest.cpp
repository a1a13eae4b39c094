// The Dukarim page: Lumarel's rounds with plain win cues, its own bonus
// timings, music under the free games and the bonus total panel.

#include "NineFixture.h"
#include "account/Terminal.h"
#include "slots/games/dukarim/DukarimGame.h"

namespace vs::test {
namespace {

// Bonus symbols on reels 0 to 2, nothing on line 1: a scatter of 3.
const Screen kTrigger = columns({{12, 1, 8}, {12, 2, 8}, {12, 3, 8}, {6, 4, 8}, {6, 5, 8}});
// Middle row 1, 2, 3, 4, 5: nothing pays on any line and no bonus symbol shows.
const Screen kNoWin = columns({{6, 1, 8}, {6, 2, 8}, {6, 3, 8}, {6, 4, 8}, {6, 5, 8}});
// Three of symbol 0 on line 1.
const Screen kWin5 = columns({{2, 0, 7}, {3, 0, 6}, {4, 0, 5}, {5, 1, 4}, {6, 2, 3}});

class DukarimPageTest : public GamePageTest<DukarimGame> {
protected:
    int gameId() const override { return 3; }
    GameProperties& record() override { return app.terminal().roundRecord<GameProperties>("dukarim"); }
    bool panelVisible() { return page()->bonusTotalPanel().visible(); }
    bool reelLoopUnderTriggerWins = false;
    std::string panelText() { return page()->bonusTotalPanel().require("win_txt").text(); }

    // One line at bet 1, spun onto `screen`; returns when the reels have landed.
    // A paid trigger on one line, presented and announced.
    void triggerBonus() {
        paidOneLineSpin(kTrigger);
        reelLoopUnderTriggerWins = app.audio.isPlaying("SoundReeling");
        ASSERT_EQ(record().freeGames, 15);
        app.advance(743);  // "Win1" of the scatter of three
        ASSERT_EQ(status(), GameStatus::busy);
        ASSERT_TRUE(view().require("main_bonus_message_mc").visible());
    }
};

// Every combination uses a "Win" cue; only a ring may come first.
TEST_F(DukarimPageTest, EachCombinationPlaysItsWinCueForItsTime) {
    struct Case {
        const char* what;
        Screen screen;
        int betIndex;  // into the bet steps: 0 is bet 1, 1 is bet 2
        std::int64_t paid;
        std::vector<std::string> cues;
        std::int64_t ms;
    };
    const Case cases[] = {
        {"two wilds then the bonus symbol", columns({{2, 11, 7}, {3, 11, 6}, {4, 12, 5}, {5, 1, 4}, {6, 2, 3}}), 0, 10,
         {"SoundWin0"}, 579},
        {"three of symbol 10", columns({{2, 10, 7}, {3, 10, 6}, {4, 10, 5}, {5, 1, 4}, {6, 2, 3}}), 0, 25,
         {"SoundWin1"}, 743},
        {"four wilds", columns({{2, 11, 7}, {3, 11, 6}, {4, 11, 5}, {5, 11, 4}, {6, 2, 3}}), 0, 2500,
         {"SoundRing1", "SoundWin2"}, 2591 + 1718},
        {"five of symbol 10 at bet 2", columns({{2, 10, 7}, {3, 10, 6}, {4, 10, 5}, {5, 10, 4}, {6, 10, 3}}), 1, 1500,
         {"SoundRing1", "SoundWin3"}, 2591 + 4330},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.client().initGameSelector();
        open(100);
        app.press(2);  // one line
        page()->setBet(c.betIndex);
        app.audio.clearEntries();
        spinOneLine(c.screen);
        EXPECT_EQ(record().paid(), c.paid);
        app.advance(c.ms - 1);
        EXPECT_EQ(status(), GameStatus::busy) << "still presenting";
        app.advance(1);
        EXPECT_EQ(status(), GameStatus::winWaits);
        std::vector<std::string> cues;
        for (const std::string& cue : playedCues())
            if (cue.rfind("SoundWin", 0) == 0 || cue.rfind("SoundRing", 0) == 0 || cue.rfind("SoundLM", 0) == 0)
                cues.push_back(cue);
        EXPECT_EQ(cues, c.cues);
        app.press(7);  // take
        app.advance(80 * kTick);
    }
}

TEST_F(DukarimPageTest, AnnouncementAndTotalKeepTheirOwnTimes) {
    triggerBonus();
    EXPECT_TRUE(panelVisible()) << "shown with the free-games banner";
    app.advance(5699);
    EXPECT_EQ(status(), GameStatus::busy);
    app.advance(1);
    EXPECT_EQ(status(), GameStatus::bonusWaits);

    // Fifteen free spins without a win follow each other without a press.
    nextSpins(15, 15, [&](int) { return kNoWin; });
    app.press(0);
    app.advance(15 * kSpinTicks * kTick);
    ASSERT_EQ(record().freeGames, 0) << "the bonus is over";
    EXPECT_FALSE(panelVisible());
    EXPECT_EQ(view().require("main_bonus_message_mc").require("message_mc").currentFrame(), 2);
    app.advance(3799);
    EXPECT_EQ(status(), GameStatus::busy);
    app.advance(1);
    EXPECT_EQ(status(), GameStatus::winWaits);
    EXPECT_EQ(record().paid(), 5) << "the scatter of three at a total bet of 1";
}

TEST_F(DukarimPageTest, MusicPlaysFromThePressToTheEndWithNoReelLoopInFreeSpins) {
    triggerBonus();
    EXPECT_TRUE(reelLoopUnderTriggerWins) << "the trigger spin's reel loop runs under its wins";
    EXPECT_FALSE(app.audio.isPlaying("SoundReeling")) << "the announcement stops it";
    app.advance(5700);
    EXPECT_FALSE(app.audio.isPlaying("SoundDKMBonusGame"));

    app.audio.clearEntries();
    nextSpin(kWin5);
    app.press(3);
    EXPECT_TRUE(app.audio.isPlaying("SoundDKMBonusGame"));
    EXPECT_EQ(cueCount("SoundReeling"), 0);
    spinToEnd();
    EXPECT_TRUE(app.audio.isPlaying("SoundDKMBonusGame")) << "the landing keeps the music";
    EXPECT_TRUE(app.audio.isPlaying("SoundWin1")) << "under the win cue";
    // A retrigger on the next free spin stops the music at its announcement.
    nextSpin(kTrigger);
    app.advance(743);
    EXPECT_TRUE(app.audio.isPlaying("SoundDKMBonusGame"));
    EXPECT_EQ(cueCount("SoundReeling"), 0);
    EXPECT_EQ(cueCount("SoundDKMBonusGame"), 1) << "started once, not at every spin";
    spinToEnd();
    EXPECT_TRUE(app.audio.isPlaying("SoundDKMBonusGame"));
    app.advance(3 * 743);
    EXPECT_FALSE(app.audio.isPlaying("SoundDKMBonusGame"));
    EXPECT_EQ(view().require("main_bonus_message_mc").require("message_mc").currentFrame(), 3);
    app.advance(5700);
    app.press(5);
    EXPECT_TRUE(app.audio.isPlaying("SoundDKMBonusGame")) << "the next start plays it again";
}

TEST_F(DukarimPageTest, PanelFollowsTheRunningTotalOfEveryWinAction) {
    triggerBonus();
    const std::string before = panelText();
    app.advance(5700);
    // Symbol 0 three times on line 1 and the bonus symbol twice: two actions.
    const Screen twoWins = columns({{12, 0, 7}, {12, 0, 6}, {4, 0, 5}, {5, 1, 4}, {6, 2, 3}});
    nextSpin(twoWins);
    app.press(7);
    spinToEnd();
    EXPECT_EQ(panelText(), app.text("win_txt").substr(4)) << "first action";
    EXPECT_NE(panelText(), before);
    const std::string first = panelText();
    app.advance(743);
    EXPECT_EQ(panelText(), app.text("win_txt").substr(4)) << "second action";
    EXPECT_NE(panelText(), first);
    EXPECT_EQ(std::stoll(panelText()), record().paid()) << "the total after the last action";
}

TEST_F(DukarimPageTest, PanelShowsWhenThePageOpensOnAPendingBonus) {
    open(100);
    EXPECT_FALSE(panelVisible());
    record().freeGames = 15;
    record().freeGame = 3;
    app.client().initGameSelector();
    app.client().initGame(3);
    EXPECT_TRUE(panelVisible());
    EXPECT_EQ(status(), GameStatus::bonusWaits);
}

}  // namespace
}  // namespace vs::test
