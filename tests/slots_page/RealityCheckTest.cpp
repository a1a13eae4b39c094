// The reality check: after every hour of play, counted with a game page open
// across page switches, the next idle moment of a game page shows the time
// played and the session's result, and auto play stops for it. The page
// tests check every minute of play, to keep the virtual clock's runs short.

#include "SlotPageFixture.h"
#include "client/PlaySession.h"

namespace vs::test {

namespace {

constexpr std::int64_t kMinute = 60 * 1000;

TEST(PlaySessionTest, AnHourOfGamePagesAndTheTextOfWhatWasPlayed) {
    PlaySession s(1000);
    s.pageOpened(true, 0);
    s.pageOpened(false, 40 * kMinute);  // the lobby from here
    s.pageOpened(true, 100 * kMinute);
    EXPECT_FALSE(s.checkDue(120 * kMinute - 1));
    EXPECT_TRUE(s.checkDue(120 * kMinute));
    s.checked(125 * kMinute);  // shown late: the next comes at two hours of play
    EXPECT_EQ(s.nextCheckMs(), 120 * kMinute);
    EXPECT_EQ(s.playedMs(90 * kMinute), 0 + 40 * kMinute) << "a clock set back takes nothing away";
    struct Case {
        std::int64_t ms;
        const char* text;
    };
    for (const Case c : {Case{59 * 1000, "0 MIN"}, Case{45 * kMinute, "45 MIN"}, Case{60 * kMinute, "1 H 00 MIN"},
                         Case{125 * kMinute + 59 * 1000, "2 H 05 MIN"}})
        EXPECT_EQ(PlaySession::playedText(c.ms), c.text);
}

class RealityCheckTest : public SlotPageTest {
protected:
    void SetUp() override { app.client().playSession().setCheckEveryMs(kMinute); }
    bool shown() { return app.find("played_txt") != nullptr && app.visible("played_txt"); }
    std::string netText() {
        const std::int64_t net = app.terminal().credits() - app.client().playSession().startCredits();
        std::string text = net > 0 ? "+" : "";
        text += std::to_string(net / 10);
        return text + " CREDITS";
    }
};

TEST_F(RealityCheckTest, ReachedOnAnIdlePageItShowsAndContinueGoesOnToTheNextCheck) {
    open(100);
    app.advance(kMinute - 100);
    EXPECT_FALSE(shown());
    app.advance(100);
    ASSERT_TRUE(shown());
    EXPECT_EQ(status(), GameStatus::realityCheck);
    EXPECT_EQ(app.text("played_txt"), "1 MIN");
    EXPECT_EQ(app.text("result_txt"), netText()) << "the balance now against the one at start-up";
    EXPECT_EQ(app.bank().ctrlBtnsEnabled(), statusMask(GameStatus::realityCheck));
    app.press(3);  // nothing else reaches the page
    EXPECT_EQ(status(), GameStatus::realityCheck);
    ASSERT_TRUE(app.click("continue_btn"));
    EXPECT_FALSE(shown());
    EXPECT_EQ(status(), GameStatus::idle);
    app.advance(kMinute - 100);
    EXPECT_FALSE(shown());
    app.advance(100);
    EXPECT_EQ(app.text("played_txt"), "2 MIN");
    ASSERT_TRUE(app.click("lobby_btn"));
    EXPECT_EQ(page(), nullptr);
}

TEST_F(RealityCheckTest, OnlyTimeWithAGamePageOpenCountsAndItIsKeptAcrossSwitches) {
    open(100);
    app.advance(kMinute / 2);
    app.press(0);
    app.advance(5 * kMinute);  // in the lobby: no play
    app.client().initGame(2);
    app.advance(kMinute / 4);
    app.client().initGame(1);
    app.advance(kMinute / 4 - 100);
    EXPECT_EQ(app.find("played_txt"), nullptr);
    app.advance(100);
    EXPECT_TRUE(shown());
}

TEST_F(RealityCheckTest, ReachedInARoundItWaitsForTheRoundsEndAndStopsAutoPlay) {
    open(100);
    app.press(2);  // one line at bet 1: the balance lasts the minute
    record().betPerLine = 1;
    queuePooled(std::vector<double>(60, 0.0));  // every spin in the forced no-win share
    app.hold(7, 2100);
    app.advance(1000);
    ASSERT_TRUE(page()->autoPlay());
    app.advance(kMinute - 3100 + kTick);
    // The minute is reached while a spin runs: the spin plays out first.
    ASSERT_TRUE(app.bank().ctrlBlocking().count("LumarelScrolling"));
    EXPECT_FALSE(shown());
    while (status() == GameStatus::busy && !shown()) app.advance(kTick);
    ASSERT_TRUE(shown());
    EXPECT_EQ(app.terminal().history.roundInFlight(), nullptr);
    EXPECT_FALSE(page()->autoPlay());
    EXPECT_LT(app.terminal().credits(), 1000);
    EXPECT_EQ(app.text("result_txt"), netText());
    app.press(7);  // CONTINUE
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_FALSE(page()->autoPlay());
}

}  // namespace
}  // namespace vs::test
