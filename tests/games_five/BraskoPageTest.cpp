// The Brasko page: three reels of 124 x 96, pays on the screen for the bet,
// lines of three equal symbols, the field bonus and the lamps that play
// instead of the symbols.

#include "GamesFiveFixture.h"
#include "slots/games/brasko/BraskoGame.h"
#include "slots/games/brasko/BraskoTables.h"

namespace vs::test {
namespace {

// These tests open the Brasko page with a chosen balance, queue a screen of symbols, press the
// spin button and step the virtual clock. They then compare three views of the same round: the
// record kept by the terminal, the page's list of win actions, and the clips, texts and sound cues
// on show. A screen has to be queued before the press that spins it, and checks with exact times
// count from the tick on which the win actions first appear.
constexpr int kBrasko = 68;

// Each inner list is one reel from top to bottom, so cell (reel, row) is slots[reel * 3 + row].
Screen field(int s) { return columns({{s, s, s}, {s, s, s}, {s, s, s}}); }

class BraskoPageTest : public GamesFiveTest {
protected:
    // Hides the two-argument open of the fixture. The balance sets the starting bet per line: 100
    // gives 1, 200 gives 2 and 1000 gives 10.
    void open(int credits) { GamesFiveTest::open(kBrasko, credits); }
    BraskoGame* page() { return app.pageAs<BraskoGame>(); }
    GameProperties& record() { return app.terminal().roundRecord<GameProperties>("brasko"); }
    void nextSpin(const Screen& s) { queueSpin(braskoRules(), s, 0); }
    Clip& topMc() { return page()->view->require("background_mc").require("top_mc"); }
    // Counts the line drawings on show at this moment, whether a bet change or a win put them
    // there.
    int lineClips() { return page()->view->require("lines_win_mc").numChildren(); }
};

TEST_F(BraskoPageTest, EntryShowsThePaysForTheBetAndBetChangesShowTheLines) {
    open(1000);
    ASSERT_EQ(record().betPerLine, 10);
    EXPECT_EQ(app.text("total_bet_txt"), "50");
    // The pays are multiplied by the bet per line: symbol 0 pays 5 x 10 = 50 and symbol 7 pays 750
    // x 10 = 7500.
    EXPECT_EQ(app.text("slot_0_txt"), "50");
    EXPECT_EQ(app.text("slot_7_txt"), "7500");
    EXPECT_EQ(topMc().currentLabel(), "f2");
    EXPECT_EQ(lineClips(), 0);
    EXPECT_EQ(app.find("lines_bet_mc"), nullptr);
    EXPECT_FALSE(app.bank().ctrlBtnsEnabled()[2]);
    EXPECT_EQ(record().slots.size(), 9u);

    app.press(8);  // the next bet step the balance covers
    EXPECT_EQ(record().betPerLine, 15);
    EXPECT_EQ(app.text("slot_7_txt"), "11250");
    EXPECT_EQ(app.text("slot_1_txt"), "600");
    EXPECT_EQ(app.text("total_bet_txt"), "75");
    EXPECT_EQ(lineClips(), 5);
    EXPECT_EQ(page()->view->require("lines_win_mc").childAt(4)->className(), "BraskoLines");

    // Without a forced loss a win could change the balance checked below.
    queueForcedNoWin();
    app.press(7);
    EXPECT_EQ(lineClips(), 0);
    // The terminal counts in tenths of a displayed credit: 1000 shown is 10000 held, and a total
    // bet of 75 takes 750.
    EXPECT_EQ(app.terminal().credits(), 10000 - 75 * 10);
}

TEST_F(BraskoPageTest, ReelsOfThreeLandOnTheResult) {
    open(1000);
    for (int spin = 0; spin < 6; ++spin) {
        app.press(7);
        // A win is presented before the page waits again.
        for (int tick = 0; tick < 400 && page()->gameStatus() == GameStatus::busy; ++tick) app.advance(kTick);
        // The wait above is bounded, so a page that never settles fails here instead of hanging
        // the run.
        ASSERT_NE(page()->gameStatus(), GameStatus::busy);
        EXPECT_EQ(page()->reelWindow(), record().slots);
        for (int c = 0; c < 3; ++c) {
            std::vector<double> ys;
            // A reel has four clips for three visible rows; the spare one rests at -96, above the
            // window, and its symbol is not compared.
            for (int k = 0; k < 4; ++k) {
                Clip* clip = page()->symbolClip(c, k);
                EXPECT_EQ(clip->x(), 145.0 * c);
                ys.push_back(clip->y());
                if (clip->y() >= 0) {
                    // Frames count from 1 and symbols from 0. On reel 2 a clip at y 96 is row 1,
                    // so it must show slots[7] + 1.
                    EXPECT_EQ(clip->currentFrame(), record().slots[static_cast<std::size_t>(c * 3 + clip->y() / 96)] + 1);
                }
            }
            // Which clip ends in which row is left open, so only the set of positions is compared.
            std::sort(ys.begin(), ys.end());
            EXPECT_EQ(ys, (std::vector<double>{-96, 0, 96, 192}));
        }
        if (page()->gameStatus() == GameStatus::winWaits) {
            app.press(7);
            app.advance(3000);
        }
    }
}

TEST_F(BraskoPageTest, WholeFieldOfAGemPaysTheFieldBonusWithEveryLine) {
    open(100);
    ASSERT_EQ(record().betPerLine, 1);
    nextSpin(field(3));
    app.press(7);
    // Five lines of 40 and a field bonus of 200 at bet 1.
    EXPECT_EQ(record().paid(), 400);
    // Stops on the first tick that has win actions, so the 5 x 743 ms below are measured from the
    // start of the presentation.
    for (int i = 0; i < 400 && page()->winActions().empty(); ++i) app.advance(kTick);
    const auto& actions = page()->winActions();
    ASSERT_EQ(actions.size(), 6u);
    for (int l = 0; l < 5; ++l) {
        EXPECT_EQ(actions[static_cast<std::size_t>(l)].type, WinType::line);
        EXPECT_EQ(actions[static_cast<std::size_t>(l)].win, 40);
    }
    EXPECT_EQ(actions[5].type, WinType::field);
    EXPECT_EQ(actions[5].win, 200);
    EXPECT_EQ(topMc().currentLabel(), "f1");
    EXPECT_EQ(page()->symbolClip(0, 1)->childAt(0), nullptr);  // the symbols stand still
    EXPECT_EQ(app.text("win_action_type_txt"), "LINE PAYS");
    EXPECT_EQ(lineClips(), 1);

    app.advance(5 * 743);  // five lines of symbol 3, cue "Win1" each
    EXPECT_EQ(app.text("win_action_type_txt"), "FIELD BONUS PAYS");
    EXPECT_EQ(app.text("win_action_paid_txt"), "200");
    EXPECT_EQ(lineClips(), 5);
    EXPECT_EQ(cueCount("SoundRing1"), 1);
    EXPECT_EQ(cueCount("SoundRing0"), 0);  // 200 rings no bell by its size

    app.advance(2591);
    EXPECT_EQ(lineClips(), 0);
    // The waiting win stays marked: the lamps chase and the gem's pay row is lit.
    EXPECT_EQ(page()->gameStatus(), GameStatus::winWaits);
    EXPECT_EQ(app.text("win_txt"), "WIN 400");
    EXPECT_EQ(topMc().currentLabel(), "f1");
    Clip& background = page()->view->require("background_mc");
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(background.require("pay_row_" + std::to_string(s) + "_mc").visible(), s == 3) << s;

    // The next spin puts them at rest.
    app.press(7);
    app.advance(5000);
    // Reels 0 and 1 share no symbol, so no line can hold three equal ones and the lamps have no
    // reason to chase.
    nextSpin(columns({{0, 1, 2}, {3, 4, 5}, {6, 7, 0}}));
    app.press(7);
    EXPECT_EQ(topMc().currentLabel(), "f2");
    EXPECT_FALSE(background.require("pay_row_3_mc").visible());
}

TEST_F(BraskoPageTest, FieldOfSymbol0Or5HasNoFieldBonus) {
    // Five lines at bet 1 and nothing more: 5 x 5 = 25 for symbol 0, 5 x 60 = 300 for symbol 5.
    for (const auto& [s, paid] : {std::pair{0, 25}, std::pair{5, 300}}) {
        open(100);
        nextSpin(field(s));
        app.press(7);
        EXPECT_EQ(record().paid(), paid) << s;
        for (int i = 0; i < 400 && page()->winActions().empty(); ++i) app.advance(kTick);
        EXPECT_EQ(page()->winActions().size(), 5u) << s;
        app.advance(20000);
        ASSERT_EQ(page()->gameStatus(), GameStatus::winWaits);
        app.press(7);
        app.advance(5000);
        app.press(0);
    }
}

TEST_F(BraskoPageTest, LinePaysOnlyThreeEqualSymbols) {
    open(100);
    // Line 1: 7, 7, 7; line 2 (top): 1, 1, 2 pays nothing.
    nextSpin(columns({{1, 7, 0}, {1, 7, 3}, {2, 7, 4}}));
    app.press(7);
    EXPECT_EQ(record().paid(), 750);
    for (int i = 0; i < 400 && page()->winActions().empty(); ++i) app.advance(kTick);
    ASSERT_EQ(page()->winActions().size(), 1u);
    EXPECT_EQ(page()->winActions()[0].line, 1);
    EXPECT_EQ(cueCount("SoundRing0"), 1);  // 750 credits
}

TEST_F(BraskoPageTest, ThePayTableAndTheLastGamesCloseOnTheThirdPress) {
    open(200);
    ASSERT_EQ(record().betPerLine, 2);
    app.press(1);
    app.advance(300);
    EXPECT_EQ(page()->gameStatus(), GameStatus::infoPage);
    Clip* table = page()->view->require("pay_table_layer_mc").childAt(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->require("slot_7_txt").text(), "1500");
    EXPECT_EQ(table->require("slot_0_txt").text(), "10");
    app.press(1);
    app.advance(300);
    EXPECT_EQ(page()->gameStatus(), GameStatus::infoPage);
    // The last games lie over the pay table as a second child of the same layer; the third press
    // empties the layer at once.
    EXPECT_EQ(page()->view->require("pay_table_layer_mc").childAt(1)->className(), "BraskoLastGames");
    app.press(1);
    EXPECT_EQ(page()->gameStatus(), GameStatus::idle);
    EXPECT_EQ(page()->view->require("pay_table_layer_mc").numChildren(), 0);
    // Two cues after three presses: the closing one adds none.
    EXPECT_EQ(cueCount("SoundInfo"), 2);
}

}  // namespace
}  // namespace vs::test
