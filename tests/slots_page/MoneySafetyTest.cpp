// What the round does when the store stops taking saves, and at the balance
// ceiling: no stake is taken on a balance that only lives in memory, and no
// unit of credits + pool is lost.

#include "SlotPageFixture.h"

namespace vs::test {
namespace {

const Screen kWin100 = columns({{2, 0, 7}, {3, 0, 6}, {4, 0, 5}, {5, 0, 4}, {6, 0, 3}});

class SaveFailureTest : public SlotPageTest {
protected:
    void failSaves() { app.memoryStore->failWrite = "database or disk is full (13)"; }
    void healSaves() { app.memoryStore->failWrite.clear(); }
    bool warned() { return app.visible("save_warning_mc"); }
    std::string storedCredits() {
        const std::string r = app.stored("terminal_data").value_or("");
        return r.substr(0, r.find('#'));
    }
};

TEST_F(SaveFailureTest, NoNewStakeUntilASaveIsStoredAndTheScreenSaysSo) {
    open(100);
    app.loop.runPending();
    const std::string before = storedCredits();
    failSaves();
    queueForcedNoWin();
    app.press(7);
    app.loop.runPending();
    EXPECT_TRUE(warned());
    EXPECT_EQ(app.text("save_warning_mc.warning_txt"), "PROGRESS IS NOT BEING SAVED");
    spinToEnd();
    ASSERT_EQ(status(), GameStatus::idle) << "the round in flight plays out";
    EXPECT_EQ(app.text("credits_txt"), "91");
    EXPECT_EQ(storedCredits(), before) << "what was stored stays whole";

    app.press(7);
    EXPECT_EQ(status(), GameStatus::idle) << "no spin on a balance that is not stored";
    EXPECT_EQ(app.terminal().credits(), 910);
    app.hold(7, 2100);
    app.advance(1000);
    EXPECT_FALSE(page()->autoPlay());

    // Tried again every few seconds; the first stored save lifts it.
    app.advance(AccountSaver::kRetryMs);
    EXPECT_TRUE(warned());
    healSaves();
    app.advance(AccountSaver::kRetryMs);
    EXPECT_FALSE(warned());
    EXPECT_EQ(storedCredits(), "910");
    queueForcedNoWin();
    app.press(7);
    EXPECT_EQ(status(), GameStatus::busy);
}

TEST_F(SaveFailureTest, AWinShownWhileSavesFailCanBeTakenButNotDoubled) {
    open(100);
    app.press(2);  // one line
    failSaves();
    nextSpin(kWin100);
    app.press(7);
    app.advance(kSpinTicks * kTick + 6000);
    ASSERT_EQ(status(), GameStatus::winWaits);
    app.press(8);  // the double-up stakes the win
    EXPECT_EQ(status(), GameStatus::winWaits);
    app.press(7);
    app.advance(40 * kTick);
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(app.terminal().credits(), 1990);
    healSaves();
    app.advance(AccountSaver::kRetryMs);
    EXPECT_EQ(storedCredits(), "1990");
}

TEST_F(SaveFailureTest, AutoPlayEndsWithTheRoundInFlight) {
    open(100);
    queuePooled({0.0, 0.0, 0.0});  // three spins in the forced no-win share
    app.hold(7, 2100);
    app.advance(1000 + 10 * kTick);
    ASSERT_TRUE(page()->autoPlay());
    failSaves();
    app.advance(kSpinTicks * kTick);
    app.advance(kSpinTicks * kTick);
    EXPECT_FALSE(page()->autoPlay());
    EXPECT_EQ(status(), GameStatus::idle);
    // The next spin's save is the first to fail; play ends after that round.
    EXPECT_EQ(app.text("credits_txt"), "82");
}

TEST_F(SlotPageTest, ATakeAtTheBalanceCeilingKeepsCreditsAndPoolWhole) {
    open(100);
    app.press(2);
    nextSpin(kWin100);
    app.press(7);
    app.advance(kSpinTicks * kTick + 6000);
    ASSERT_EQ(status(), GameStatus::winWaits);
    Terminal& t = app.terminal();
    t.setCredits(Terminal::kMaxCredits - 300);
    const double sum = static_cast<double>(t.credits()) + t.maxWin;

    // The saved record folds the uncollected win in only as far as the balance takes it.
    const std::string saved = t.record();
    const double savedSum = std::stod(saved.substr(0, saved.find('#'))) +
                            std::stod(saved.substr(saved.find('#') + 1, saved.find('#', saved.find('#') + 1)));
    EXPECT_DOUBLE_EQ(savedSum, sum);

    app.press(7);
    app.advance(40 * kTick);
    EXPECT_EQ(t.credits(), Terminal::kMaxCredits);
    EXPECT_DOUBLE_EQ(static_cast<double>(t.credits()) + t.maxWin, sum);
}

}  // namespace
}  // namespace vs::test
