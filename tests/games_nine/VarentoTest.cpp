// The Varento page: the bonus symbol on reels 1, 3 and 5 with its reel cues,
// the bonus action, the bonus symbol turning wild in free games, and the
// pictures and background that follow the mode.

#include "NineFixture.h"
#include "account/Terminal.h"
#include "slots/games/varento/VarentoGame.h"

namespace vs::test {
namespace {

// Plays the Varento page through control presses, queued screens and stepped time, then reads back
// the round record, the clips, the texts and the cues. Most tests start with one line at bet 1
// landing on a chosen screen, then advance by the exact length of a presentation and check the
// status on both sides of its end. A screen has to be queued before the press that starts its
// spin, and with the number of free games in force at that moment, because nextSpin takes that
// number from the record.
constexpr int kWild = 8, kBonus = 9;

// Bonus symbols on reels 1, 3 and 5; line 1 reads 5, 0, 1, 2, 3: nothing pays on it.
const Screen kTrigger = columns({{kBonus, 5, 7}, {2, 0, 6}, {kBonus, 1, 4}, {3, 2, 6}, {kBonus, 3, 7}});
// Nothing pays on any line.
const Screen kNoWin = columns({{0, 1, 2}, {3, 4, 5}, {6, 0, 1}, {2, 3, 4}, {5, 6, 0}});

// Supplies the game number and the round record that the shared fixture works with. record() has
// to be the record the page plays on: the fixture queues each draw by its freeGames.
class VarentoPageTest : public GamePageTest<VarentoGame> {
protected:
    int gameId() const override { return 13; }
    GameProperties& record() override { return app.terminal().roundRecord<GameProperties>("varento"); }
    int backgroundFrame() { return view().require("background_mc").currentFrame(); }
    std::string stopCues() {
        return cuesPlayed([](const std::string& c) {
            return c == "SoundVBonusSlot" || c == "SoundVBonusSlotLast" || c == "SoundStopSpin";
        });
    }
    // The label the bonus symbol's picture stands on, wherever it shows in the window.
    std::vector<std::string> bonusLabels() {
        std::vector<std::string> v;
        for (int reel = 0; reel < 5; ++reel)
            for (int k = 0; k < 4; ++k) {
                Clip* c = page()->symbolClip(reel, k);
                // Symbol s stands on frame s + 1. A reel has four clips for three visible rows,
                // and one with a negative y is above the window, so it is left out.
                if (c->currentFrame() != kBonus + 1 || c->y() < 0) continue;
                Clip* anim = c->childAt(0);
                v.push_back(anim->frameDesc()->label);
            }
        return v;
    }
    void triggerOnOneLine() { paidOneLineSpin(kTrigger); }
};

TEST_F(VarentoPageTest, BonusReelsStopWithTheirCuesOnlyWhileThreeArePossible) {
    struct Case {
        const char* what;
        Screen screen;
        const char* cues;
    };
    // A bonus reel gets its own cue only if each bonus reel before it showed the symbol. With reel
    // 1 empty, the symbols on reels 3 and 5 can't make three, so all five stops sound plain; with
    // all three, reel 5 has the "Last" cue in place of the stop.
    const Case cases[] = {
        {"reels 1 and 3", columns({{kBonus, 5, 7}, {2, 0, 6}, {kBonus, 1, 4}, {3, 2, 6}, {1, 3, 7}}),
         "SoundVBonusSlot SoundStopSpin SoundVBonusSlot SoundStopSpin SoundStopSpin "},
        {"reel 3 without reel 1", columns({{4, 5, 7}, {2, 0, 6}, {kBonus, 1, 4}, {3, 2, 6}, {kBonus, 3, 7}}),
         "SoundStopSpin SoundStopSpin SoundStopSpin SoundStopSpin SoundStopSpin "},
        {"all three", kTrigger, "SoundVBonusSlot SoundStopSpin SoundVBonusSlot SoundStopSpin SoundVBonusSlotLast "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        app.client().initGameSelector();
        // Clearing the cues after the game opens keeps those of the previous case out of
        // stopCues().
        paidOneLineSpin(c.screen, true);
        EXPECT_EQ(stopCues(), c.cues);
        EXPECT_EQ(record().paid(), 0) << "the bonus symbol pays nothing";
        // The addresses can be compared because c is a reference into the array; a copy would
        // never match. The last case is left out because it awards free games.
        if (&c != &cases[2]) {
            EXPECT_EQ(record().freeGames, 0);
        }
        app.advance(2000);
    }
}

TEST_F(VarentoPageTest, ReelsTwoAndFourNeverShowTheBonusSymbol) {
    open(100000);
    for (int spin = 0; spin < 40; ++spin) {
        app.press(7);
        spinToEnd();
        app.advance(20000);
        for (int reel : {1, 3})
            for (int s : page()->reelHistory()[static_cast<std::size_t>(reel)])
                ASSERT_NE(s, kBonus) << "reel " << reel + 1 << " spin " << spin;
        const Screen shown = page()->rules().toScreen(record().slots);
        ASSERT_LE(page()->rules().countSymbol(shown, kBonus), 3);
        // An award waits for the press that starts the free games and a win for the press that
        // takes it; otherwise the next round's press would be spent on that.
        if (record().freeGames > 0 || status() == GameStatus::winWaits) app.press(7);
        app.advance(20000);
    }
}

TEST_F(VarentoPageTest, ThreeBonusSymbolsAwardTenFreeGamesWhereTheyTurnWild) {
    triggerOnOneLine();
    ASSERT_EQ(record().freeGames, 10);
    // The bonus action is the only one: it takes no time, so the announcement
    // follows the landing at once.
    EXPECT_EQ(view().require("main_bonus_message_mc").require("message_mc").currentFrame(), 1);
    EXPECT_EQ(backgroundFrame(), 2);
    EXPECT_EQ(cueCount("SoundVBonusStart"), 1);
    // The announcement lasts exactly 4700: still busy one step before, waiting for the player on
    // the last.
    app.advance(4699);
    EXPECT_EQ(status(), GameStatus::busy);
    app.advance(1);
    ASSERT_EQ(status(), GameStatus::bonusWaits);

    // A free spin: bonus, wild, bonus, wild, bonus on line 1 is five wilds, and a retrigger.
    const Screen fiveWilds =
        columns({{5, kBonus, 7}, {2, kWild, 6}, {4, kBonus, 1}, {3, kWild, 6}, {1, kBonus, 7}});
    nextSpin(fiveWilds);
    app.press(7);
    EXPECT_EQ(record().paid(), 5000) << "no multiplier in free games";
    // The new award adds its 10 to the 10 already held; the free spin just played is not taken
    // off.
    EXPECT_EQ(record().freeGames, 20);
    spinToEnd();
    EXPECT_EQ(bonusLabels(), (std::vector<std::string>{"f4", "f8", "f12"})) << "free-games win pictures";
    EXPECT_EQ(app.text("win_action_paid_txt"), "5000");
    app.advance(2591 + 4330);
    EXPECT_EQ(view().require("main_bonus_message_mc").require("message_mc").currentFrame(), 3) << "more free games";
    app.advance(4700);
    nextSpin(kNoWin);
    app.press(7);
    // Read straight after the press, with no time advanced: the symbols still in the window drop
    // from their win pictures to the resting ones as the spin starts.
    EXPECT_EQ(bonusLabels(), (std::vector<std::string>{"f3", "f7", "f11"})) << "free-games pictures at rest";
}

TEST_F(VarentoPageTest, APoolOfExactlyZeroStillTakesTheTriggerThatCostsNothing) {
    // One line at bet 1: the bet's 9.5 units bring the pool to exactly 0.
    open(100, -9.5);
    app.press(2);
    // The pool goes from -9.5 to 0 with the bet, and the trigger costs 0. A test that asked for
    // more than the cost, not at least the cost, would refuse this screen.
    spinOneLine(kTrigger);
    EXPECT_DOUBLE_EQ(app.terminal().maxWin, 0.0);
    EXPECT_EQ(record().paid(), 0);
    EXPECT_EQ(record().freeGames, 10) << "0 covers the trigger's cost of 0";
}

TEST_F(VarentoPageTest, TheBonusActionShowsItsTypeWithoutAmountAndTakesNoTime) {
    triggerOnOneLine();
    ASSERT_EQ(page()->winActions().size(), 1u);
    EXPECT_EQ(page()->showWinAction(0), 0);
    EXPECT_EQ(app.text("win_action_type_txt"), "BONUS PAYS");
    EXPECT_EQ(app.text("win_action_paid_txt"), "");
}

TEST_F(VarentoPageTest, NothingWonShowsAnEmptyWinBoxThroughTheAnnouncementAndTheFreeSpins) {
    triggerOnOneLine();
    ASSERT_EQ(status(), GameStatus::busy) << "announced";
    EXPECT_EQ(app.text("win_txt"), "");
    app.advance(4700);
    nextSpin(kNoWin);
    app.press(7);
    spinToEnd();
    EXPECT_EQ(app.text("win_txt"), "") << "a free spin without a win adds nothing to show";
}

TEST_F(VarentoPageTest, TheAwardingSpinIsShownAsTheBaseGameScoredIt) {
    // Line 2 reads bonus, wild, bonus, wild, bonus: wilds in free games, nothing now.
    const Screen s = columns({{kBonus, 5, 7}, {kWild, 0, 6}, {kBonus, 1, 4}, {kWild, 2, 6}, {kBonus, 3, 7}});
    open(100);
    app.press(3);  // three lines
    nextSpin(s);
    app.press(7);
    spinToEnd();
    EXPECT_EQ(record().freeGames, 10);
    const std::int64_t paid = record().paid();
    // One action for the bonus alone, or two when a line pays as well, with the bonus last.
    // Scoring the screen again with the bonus wild would add a line that was never paid.
    ASSERT_EQ(page()->winActions().size(), paid == 0 ? 1u : 2u);
    EXPECT_EQ(page()->winActions().back().type, WinType::scatter);
    std::int64_t shown = 0;
    for (const WinAction& a : page()->winActions()) shown += a.win;
    EXPECT_EQ(shown, paid) << "the presentation shows what the spin paid";
}

TEST_F(VarentoPageTest, BackgroundReturnsAfterTheBonusTotal) {
    triggerOnOneLine();
    app.advance(4700);
    nextSpins(10, 10, [&](int) { return kNoWin; });
    app.press(0);
    // One press starts the bonus and the ten free spins follow by themselves, each taking
    // kSpinTicks ticks when nothing is won.
    app.advance(10 * kSpinTicks * kTick);
    ASSERT_EQ(record().freeGames, 0);
    EXPECT_EQ(backgroundFrame(), 2) << "still the free-games picture under the total";
    EXPECT_EQ(cueCount("SoundVBonusEnd"), 1);
    app.advance(9099);
    EXPECT_EQ(status(), GameStatus::busy);
    app.advance(1);
    EXPECT_EQ(status(), GameStatus::winWaits) << "the total, 0 here, waits like any win";
    EXPECT_EQ(backgroundFrame(), 1);
}

TEST_F(VarentoPageTest, PayTableWritesEveryRowButTheBonusSymbols) {
    open(1000);
    // Bet step 1 is 2 credits a line, so every amount written below is twice its pay: 10 becomes
    // 20 for two wilds.
    page()->setBet(1);
    ASSERT_EQ(record().betPerLine, 2);
    Clip::Ptr sheet = Clip::makeEmpty("sheet");
    for (const char* name : {"slot_7_5_txt", "slot_8_2_txt", "slot_0_3_txt", "slot_9_3_txt"})
        sheet->addChild(Clip::makeText(TextDesc{name, 0, 0, 100, 20, {}, "10 FREE GAMES"}));
    page()->initPayTable(*sheet);
    EXPECT_EQ(sheet->require("slot_7_5_txt").text(), "2000");
    EXPECT_EQ(sheet->require("slot_8_2_txt").text(), "20") << "the wild times the bet per line only";
    EXPECT_EQ(sheet->require("slot_0_3_txt").text(), "10");
    EXPECT_EQ(sheet->require("slot_9_3_txt").text(), "10 FREE GAMES") << "the bonus row keeps its words";
}

TEST_F(VarentoPageTest, StonesOfTheLastFreeSpinKeepTheirLookUntilTheNextSpin) {
    // A stone on reel 1 only: no win, even as a wild.
    const Screen oneStone = columns({{kBonus, 1, 2}, {3, 4, 5}, {6, 0, 1}, {2, 3, 4}, {5, 6, 0}});
    triggerOnOneLine();
    app.advance(4700);
    // The index counts from 0, so 9 is the tenth and last free spin.
    nextSpins(10, 10, [&](int i) { return i == 9 ? oneStone : kNoWin; });
    app.press(0);
    app.advance(10 * kSpinTicks * kTick + 9100);
    ASSERT_EQ(status(), GameStatus::winWaits);
    EXPECT_EQ(bonusLabels(), std::vector<std::string>{"f3"});
    app.press(7);  // take the total
    app.advance(10 * kTick);
    ASSERT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(bonusLabels(), std::vector<std::string>{"f3"}) << "still the free-games picture after the take";
    // The bonus is over, so this is queued as a paid spin: the same screen now shows f1 where the
    // free spin showed f3.
    nextSpin(oneStone);
    app.press(7);
    spinToEnd();
    EXPECT_EQ(bonusLabels(), std::vector<std::string>{"f1"}) << "the next paid spin shows the base picture";
}

}  // namespace
}  // namespace vs::test
