// The Fervelo page: five fixed lines without line controls, runs of one
// symbol from the first reel, a scatter paid on the total bet, and the blaze
// of five in a line.

#include "GamesFiveFixture.h"
#include "slots/games/fervelo/FerveloGame.h"
#include "slots/games/fervelo/FerveloTables.h"

namespace vs::test {
namespace {

constexpr int kFervelo = 10;

class FerveloPageTest : public GamesFiveTest {
protected:
    void open(int credits) { GamesFiveTest::open(kFervelo, credits); }
    FerveloGame* page() { return app.pageAs<FerveloGame>(); }
    GameProperties& record() { return app.terminal().roundRecord<GameProperties>("fervelo"); }
    void nextSpin(const Screen& s) { queueSpin(ferveloRules(), s, 0); }
    // Spins and waits until the reels have landed.
    void spinAndLand() {
        app.press(7);
        app.advance(43 * kTick);
    }
    std::string animLabel(int reel, int row) {
        for (int k = 0; k < 4; ++k) {
            Clip* clip = page()->symbolClip(reel, k);
            if (clip->y() == row * 100.0) return clip->childAt(0)->currentLabel();
        }
        return "?";
    }
};

TEST_F(FerveloPageTest, FiveFixedLinesAndNoLineControls) {
    open(1000);
    EXPECT_EQ(record().lines(), 5);
    EXPECT_EQ(record().betPerLine, 10);  // 10 x 5 x 20 = 1000
    EXPECT_EQ(app.text("total_bet_txt"), "50");
    EXPECT_EQ(app.find("bet_line_txt"), nullptr);
    EXPECT_EQ(app.find("main_bonus_message_mc"), nullptr);
    const ControlMask& mask = app.bank().ctrlBtnsEnabled();
    for (int i = 2; i <= 6; ++i) EXPECT_FALSE(mask[i]) << i;
    for (int i : {0, 1, 7, 8, 9, 17, 18}) EXPECT_TRUE(mask[i]) << i;
    app.input(2);
    EXPECT_EQ(record().lines(), 5);
    EXPECT_EQ(cueCount("SoundBet"), 0);
    record().setLines(1);
    EXPECT_EQ(record().lines(), 5);

    queueForcedNoWin();
    app.press(7);
    EXPECT_EQ(app.terminal().credits(), 10000 - 50 * 10);
}

TEST_F(FerveloPageTest, FiveSevensPlayTheBlazeAndRingFirst) {
    open(100);
    ASSERT_EQ(record().betPerLine, 1);
    nextSpin(columns({{0, 6, 1}, {2, 6, 3}, {4, 6, 5}, {1, 6, 0}, {3, 6, 2}}));
    spinAndLand();
    EXPECT_EQ(record().slots[1], 6);
    ASSERT_EQ(page()->winActions().size(), 1u);
    EXPECT_EQ(record().paid(), 5000);
    EXPECT_EQ(app.text("win_action_type_txt"), "LINE PAYS");
    EXPECT_EQ(app.text("win_action_paid_txt"), "5000");
    for (int r = 0; r < 5; ++r) EXPECT_EQ(animLabel(r, 1), "f2") << r;
    EXPECT_EQ(animLabel(0, 0), "");
    EXPECT_EQ(cueCount("SoundRing1"), 1);
    app.advance(2591);
    EXPECT_EQ(cueCount("SoundWin3"), 1);
}

// Each row: a screen, the wins shown and the record's paid at bet per line 2.
struct Case {
    const char* name;
    Screen screen;
    std::vector<std::pair<std::string, std::int64_t>> shown;
    std::int64_t paid;
    const char* cue;
};

class FerveloWinTest : public FerveloPageTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FerveloWinTest, ShowsEachWinWithItsCue) {
    const Case& c = GetParam();
    open(200);
    ASSERT_EQ(record().betPerLine, 2);
    nextSpin(c.screen);
    spinAndLand();
    EXPECT_EQ(record().paid(), c.paid);
    ASSERT_EQ(page()->winActions().size(), c.shown.size());
    for (std::size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(winTypeName(page()->winActions()[i].type), c.shown[i].first);
        EXPECT_EQ(page()->winActions()[i].win, c.shown[i].second);
    }
    if (c.shown.empty()) {
        EXPECT_EQ(page()->gameStatus(), GameStatus::idle);
        EXPECT_EQ(app.text("win_action_type_txt"), "");
    } else {
        EXPECT_EQ(cueCount(c.cue), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Screens, FerveloWinTest,
    ::testing::Values(
        // 0, 0, 3, 1, 2 on line 1: two of symbol 0 pay 5 bets per line.
        Case{"TwoOfSymbol0", columns({{1, 0, 2}, {3, 0, 4}, {5, 3, 1}, {2, 1, 4}, {4, 2, 5}}), {{"line", 10}}, 10,
             "SoundWin0"},
        // 7, 7, 7, 4, 4 on line 1: the line pays nothing, three scatters 2 x 5 lines.
        Case{"ScattersInALine", columns({{1, 7, 2}, {3, 7, 4}, {5, 7, 1}, {2, 4, 3}, {0, 4, 5}}), {{"scatter", 20}},
             20, "SoundWin1"},
        // 2, 2, 7, 2, 2: a run of two of symbol 2 pays 0; a single scatter pays 0.
        Case{"BrokenRunPaysNothing", columns({{1, 2, 3}, {4, 2, 5}, {1, 7, 3}, {4, 2, 5}, {1, 2, 3}}), {}, 0, ""},
        // Five scatters, one per reel: 50 x 5 lines.
        Case{"FiveScatters", columns({{7, 1, 2}, {3, 7, 4}, {5, 1, 7}, {7, 2, 3}, {4, 7, 5}}), {{"scatter", 500}}, 500,
             "SoundRing0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FerveloPageTest, PayTableFollowsTheBetAndScatterTheTotalBet) {
    open(200);
    ASSERT_EQ(record().betPerLine, 2);
    app.press(1);
    app.advance(300);
    EXPECT_EQ(app.text("slot_7_3_txt"), "20");    // 2 x 2 x 5 lines
    EXPECT_EQ(app.text("slot_7_5_txt"), "500");
    EXPECT_EQ(app.text("slot_6_5_txt"), "10000");
    EXPECT_EQ(app.text("slot_0_2_txt"), "10");
    EXPECT_EQ(app.find("slot_0_2_double_txt"), nullptr);
    for (int more = 0; more < 2; ++more) {  // the rules, the last rounds
        app.press(1);
        app.advance(300);
    }
    app.press(1);
    app.advance(100);
    EXPECT_EQ(page()->gameStatus(), GameStatus::idle);
}

}  // namespace
}  // namespace vs::test
