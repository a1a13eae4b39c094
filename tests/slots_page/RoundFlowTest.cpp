// Whole rounds of the Lumarel page on the virtual clock, driven through the
// control bank: spins, the take count-up, auto play and the inputs that must
// change nothing.

#include "SlotPageFixture.h"

namespace vs::test {
namespace {

// Five of symbol 0 on the middle row: 100 display credits on line 1.
const Screen kWin100 = columns({{2, 0, 7}, {3, 0, 6}, {4, 0, 5}, {5, 0, 4}, {6, 0, 3}});

// Without a '#', find gives npos and the whole record comes back. In terminal_data this field is
// the balance in units, ten to a display credit.
std::string firstField(const std::string& record) { return record.substr(0, record.find('#')); }

// The entry bet is a step at which the balance covers twenty spins on all nine lines. When even
// the lowest step falls short of that, it is still used: a balance of 100 opens at 1, although 1 x
// 9 x 20 is 180.
TEST_F(SlotPageTest, EntryBetFollowsBalanceAndLines) {
    open(1000);
    EXPECT_EQ(record().betPerLine, 5);  // 5 x 9 x 20 = 900 fits, 10 would need 1800
    EXPECT_EQ(app.text("bet_line_txt"), "5");
    EXPECT_EQ(app.text("lines_bet_txt"), "9");
    EXPECT_EQ(app.text("total_bet_txt"), "45");
    EXPECT_EQ(app.text("credits_txt"), "1000");
    // In these tests frame 2 goes with an idle page that can play, 3 with a balance too small for
    // a bet, and 4 with a win waiting to be taken.
    EXPECT_EQ(messageFrame(), 2);
    EXPECT_EQ(status(), GameStatus::idle);
}

TEST_F(SlotPageTest, WinIsPresentedSavedAsCollectedAndCountedUpOnTake) {
    open(100);
    ASSERT_EQ(record().betPerLine, 1);
    app.press(2);  // one line
    ASSERT_EQ(record().lines(), 1);
    nextSpin(kWin100);
    app.press(7);
    EXPECT_EQ(status(), GameStatus::busy);
    // The stake is gone and the win is settled in the record at the press, long before the reels
    // stop; the page shows nothing of the win until they land.
    EXPECT_EQ(app.text("credits_txt"), "99");
    EXPECT_EQ(record().paid(), 100);

    // Stops one tick short of landing, so the next single tick proves that the win appears with
    // the last step and not earlier.
    app.advance((kSpinTicks - 1) * kTick);
    EXPECT_EQ(app.text("win_action_type_txt"), "");
    app.advance(kTick);
    EXPECT_EQ(page()->scrollTicks(), kSpinTicks);
    EXPECT_EQ(app.text("win_action_type_txt"), "LINE PAYS");
    EXPECT_EQ(app.text("win_action_paid_txt"), "100");
    EXPECT_EQ(app.text("message_txt"), "100 CREDITS WON");
    EXPECT_EQ(app.text("win_txt"), "WIN 100");
    EXPECT_EQ(cueCount("SoundRing0"), 1);
    EXPECT_EQ(cueCount("SoundWin3"), 0);
    app.advance(1136);
    EXPECT_EQ(cueCount("SoundWin3"), 1);

    // Shown but not collected: the saved balance already holds it.
    EXPECT_EQ(firstField(app.stored("terminal_data").value()), "1990");

    app.advance(4330);
    EXPECT_EQ(status(), GameStatus::winWaits);
    EXPECT_EQ(messageFrame(), 4);
    EXPECT_EQ(app.text("multi_txt"), "5");
    EXPECT_TRUE(app.audio.isPlaying("SoundWait"));

    app.press(7);
    const std::int64_t takeStart = app.loop.nowMs();
    // The take credits the whole win at once: 1000 units less a stake of 10 plus a win of 1000
    // makes 1990. Only the display counts up afterwards, so the texts lag behind the balance.
    EXPECT_EQ(app.terminal().credits(), 1990);
    // After 26 ticks 99 of the 100 credits have been moved on the display, leaving WIN 1 beside
    // 198. The 27th tick moves the last one and frees the page.
    app.advance(26 * kTick);
    EXPECT_EQ(status(), GameStatus::busy);
    EXPECT_EQ(app.text("win_txt"), "WIN 1");
    EXPECT_EQ(app.text("credits_txt"), "198");
    const auto fast = app.audio.entries(RecordingAudio::Action::Play, "SoundTakeFast");
    ASSERT_EQ(fast.size(), 1u);
    EXPECT_EQ(fast[0].atMs - takeStart, 17 * kTick);
    app.advance(kTick);
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(app.text("win_txt"), "WINNER PAID 100");
    EXPECT_EQ(app.text("credits_txt"), "199");
    EXPECT_EQ(messageFrame(), 2);
    // Same value as before the take: the saved balance already held the win, and collecting it
    // must not add it a second time.
    EXPECT_EQ(firstField(app.stored("terminal_data").value()), "1990");
}

// Nine lines at 1 cost 9, so 100 becomes 91 and nothing is paid back.
TEST_F(SlotPageTest, SpinWithoutWinReturnsToIdle) {
    open(100);
    queueForcedNoWin();
    app.press(7);
    spinToEnd();
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(record().paid(), 0);
    EXPECT_EQ(app.text("win_txt"), "");
    EXPECT_EQ(app.text("credits_txt"), "91");
    EXPECT_EQ(messageFrame(), 2);
    EXPECT_FALSE(app.audio.isPlaying("SoundReeling"));
}

TEST_F(SlotPageTest, BetweenTwoStepsEveryReelClipGlidesToWhereTheNextStepPutsIt) {
    open(100000);
    Clip& layer = *app.find("slots_layer");
    for (int spin = 0; spin < 4; ++spin) {
        app.press(7);
        ASSERT_TRUE(layer.clipRect().has_value()) << "running reels show only through their window";
        for (int tick = 0; tick < kSpinTicks; ++tick) {
            struct Expected {
                Clip* clip;
                double toY;
                int frame;  // of a clip that comes back on top at the next step; 0 for others
            };
            // Filled for all 20 clips before the clock moves, because the predictions come from
            // the motions in force now and are compared after the step.
            std::vector<Expected> expected;
            for (int c = 0; c < 5; ++c) {
                for (int k = 0; k < 4; ++k) {
                    Clip* clip = page()->symbolClip(c, k);
                    double x = 0, y = 0;
                    clip->drawnPosition(app.loop.nowMs(), x, y);
                    EXPECT_EQ(y, clip->y()) << "at the step itself it is drawn where it stands";
                    // A clip without a motion is expected to stand still through the coming step.
                    const auto& m = clip->motion();
                    if (!m) {
                        expected.push_back({clip, clip->y(), 0});
                        continue;
                    }
                    EXPECT_EQ(m->durationMs, kTick);
                    EXPECT_EQ(m->blurY > 0, m->toY - m->fromY == 50) << "smeared only at full speed";
                    // Halfway through the tick the clip must be drawn at the midpoint of its
                    // motion, so the glide is even.
                    clip->drawnPosition(app.loop.nowMs() + kTick / 2, x, y);
                    EXPECT_EQ(y, (m->fromY + m->toY) / 2);
                    // A motion that does not start where the clip stands marks one about to be put
                    // back on top. Its frame is noted now; 0 can mean "no check" because symbol
                    // frames start at 1.
                    expected.push_back({clip, m->toY, m->fromY != clip->y() ? clip->currentFrame() : 0});
                }
            }
            app.advance(kTick);
            for (const Expected& e : expected) {
                EXPECT_EQ(e.clip->y(), e.toY) << "spin " << spin << ", step " << tick + 1;
                // A clip coming back on top already showed the symbol it brings.
                if (e.frame) { EXPECT_EQ(e.clip->currentFrame(), e.frame) << "spin " << spin << ", step " << tick + 1; }
            }
        }
        EXPECT_EQ(page()->scrollTicks(), kSpinTicks);
        EXPECT_FALSE(layer.clipRect().has_value()) << "landed symbols may glow beyond the window";
        for (int c = 0; c < 5; ++c)
            for (int k = 0; k < 4; ++k) EXPECT_FALSE(page()->symbolClip(c, k)->motion().has_value());
        // The screens are not chosen here, so a round may end in a win or in free games. Pressing
        // 7 moves either on, and the guard keeps a stuck round from looping forever.
        for (int guard = 0; status() != GameStatus::idle && guard < 2000; ++guard) {
            if (status() == GameStatus::winWaits || status() == GameStatus::bonusWaits) app.press(7);
            app.advance(kTick);
        }
    }
}

TEST_F(SlotPageTest, ReelsLandExactlyOnTheResult) {
    open(100000);
    for (int spin = 0; spin < 25; ++spin) {
        app.press(7);
        ASSERT_EQ(status(), GameStatus::busy);
        app.advance((kSpinTicks - 1) * kTick);
        EXPECT_EQ(page()->scrollTicks(), kSpinTicks - 1);
        app.advance(kTick);
        EXPECT_EQ(page()->scrollTicks(), kSpinTicks);
        EXPECT_EQ(page()->reelWindow(), record().slots);
        // Each reel has four clips for three visible rows. A clip at y 100 on the third reel (c =
        // 2) is row 1, so it must show slots[2 * 3 + 1], and its frame is that symbol plus one.
        // The clip at -100 waits above the window and has no result to match.
        for (int c = 0; c < 5; ++c) {
            std::vector<double> ys;
            for (int k = 0; k < 4; ++k) {
                Clip* clip = page()->symbolClip(c, k);
                ys.push_back(clip->y());
                if (clip->y() >= 0) {
                    const int row = static_cast<int>(clip->y()) / 100;
                    EXPECT_EQ(clip->currentFrame(), record().slots[static_cast<std::size_t>(c * 3 + row)] + 1);
                }
            }
            std::sort(ys.begin(), ys.end());
            EXPECT_EQ(ys, (std::vector<double>{-100, 0, 100, 200}));
            // Any three neighbours in a reel's history must differ, so no symbol shows twice in
            // the three-row window while the reel runs. The check starts at 2, the first entry
            // with two before it.
            const auto& h = page()->reelHistory()[static_cast<std::size_t>(c)];
            for (std::size_t i = 2; i < h.size(); ++i)
                EXPECT_TRUE(h[i] != h[i - 1] && h[i] != h[i - 2] && h[i - 1] != h[i - 2])
                    << "reel " << c << " at " << i;
        }
        // Finish whatever the round became.
        for (int guard = 0; status() != GameStatus::idle && guard < 2000; ++guard) {
            if (status() == GameStatus::winWaits) app.press(7);
            if (status() == GameStatus::bonusWaits) app.press(7);
            app.advance(kTick);
        }
        ASSERT_EQ(status(), GameStatus::idle);
    }
}

TEST_F(SlotPageTest, AutoPlayEndsWhenTheBalanceRunsOut) {
    open(27);  // three spins of 9 lines at 1
    queuePooled({0.0, 0.0, 0.0});  // three spins in the forced no-win share
    app.hold(7, 2100);
    EXPECT_TRUE(app.visible("auto_mc"));
    EXPECT_EQ(cueCount("SoundAutoStart"), 1);
    // Holding 7 only announces auto play with its sign; the mode itself and its control mask are
    // in force a second later.
    app.advance(1000);
    EXPECT_TRUE(page()->autoPlay());
    EXPECT_EQ(app.bank().ctrlBtnsEnabled(), autoPlayMask());
    // The spins follow one another without a pause, so three spin lengths use up the stakes of 9 +
    // 9 + 9 = 27 and leave nothing for a fourth.
    app.advance(3 * kSpinTicks * kTick);
    EXPECT_FALSE(page()->autoPlay());
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(app.terminal().credits(), 0);
    EXPECT_EQ(messageFrame(), 3);
    EXPECT_FALSE(app.visible("auto_mc"));
    EXPECT_EQ(cueCount("SoundAutoStop"), 1);
    EXPECT_FALSE(app.bank().stopCtrlBlocking);
}

TEST_F(SlotPageTest, ButtonSevenEndsAutoPlayMidSpin) {
    open(100);
    queuePooled({0.0, 0.0, 0.0});  // three spins in the forced no-win share
    app.hold(7, 2100);
    app.advance(1000 + 10 * kTick);
    ASSERT_TRUE(page()->autoPlay());
    app.input(17);  // a long press does nothing
    EXPECT_TRUE(page()->autoPlay());
    app.press(7);
    // Auto play is off at once but the spin is not cut short, and every control stays off until it
    // lands.
    EXPECT_FALSE(page()->autoPlay());
    EXPECT_EQ(status(), GameStatus::busy);
    EXPECT_EQ(app.bank().ctrlBtnsEnabled(), ControlMask::allOff());
    // Ten ticks of the spin have already run, so this goes past its landing. Had another spin
    // started, the page would still be busy and the credits would show 82.
    app.advance(kSpinTicks * kTick);
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(app.text("credits_txt"), "91");  // the one spin under way
}

TEST_F(SlotPageTest, InputsTheBalanceCannotCoverOrThatArriveMidRoundChangeNothing) {
    open(0);
    EXPECT_EQ(messageFrame(), 3);
    app.press(7);
    app.hold(7, 2100);
    EXPECT_EQ(status(), GameStatus::idle);
    EXPECT_EQ(cueCount("SoundReeling"), 0);
    EXPECT_FALSE(app.visible("auto_mc"));
    app.terminal().setCredits(40);  // 4 credits
    // The balance was set behind the page's back, so the display is refreshed before the message
    // is checked.
    app.client().showCredits();
    EXPECT_EQ(messageFrame(), 2);
    app.press(2);  // 1 line: affordable
    ASSERT_EQ(record().lines(), 1);
    // Noted before the refused press, so that a bet sound played for it would show up as a higher
    // count.
    const int bets = cueCount("SoundBet");
    app.press(4);  // 5 lines at 1: not affordable
    EXPECT_EQ(record().lines(), 1);
    EXPECT_EQ(cueCount("SoundBet"), bets);
    // One line and 4 credits allow a bet of exactly 4. The following step, 5, is beyond the
    // balance, so the next press wraps round to 1 instead of staying at 4.
    app.press(9);  // max bet: the highest step the balance covers
    EXPECT_EQ(record().betPerLine, 4);
    app.press(8);  // next step 5 is too dear: back to the first
    EXPECT_EQ(record().betPerLine, 1);

    queueForcedNoWin();
    // The first press starts the spin; the bet, lobby and line controls after it arrive mid-round
    // and must leave bet, lines and page as they were.
    app.press(7);
    app.press(8);
    app.press(0);
    app.press(3);
    EXPECT_EQ(record().betPerLine, 1);
    EXPECT_EQ(record().lines(), 1);
    EXPECT_NE(page(), nullptr);  // still in the game
    spinToEnd();
    EXPECT_EQ(status(), GameStatus::idle);
    // Back at idle, neither the denomination button nor a long press of control 8 may move the bet
    // from 1.
    app.click("denomination_btn");
    app.hold(8, 2100);
    EXPECT_EQ(app.text("denomination_txt"), "1");
    EXPECT_EQ(record().betPerLine, 1);
}

TEST_F(SlotPageTest, AnEmptyPoolLandsEveryPaidSpinOnANoWinScreen) {
    open(100);
    app.press(2);
    app.terminal().maxWin = -5;
    // The winning screen is queued on purpose: with the pool below zero the spin must pass it over
    // for one that pays nothing. The result is already in the record after the press.
    nextSpin(kWin100);
    app.press(7);
    EXPECT_EQ(record().paid(), 0);
    EXPECT_NE(record().slots, std::vector<int>(kWin100.begin(), kWin100.end()));
    spinToEnd();
    EXPECT_EQ(status(), GameStatus::idle);
}

// From idle, control 0 closes the page at once; during a spin the same press is ignored.
TEST_F(SlotPageTest, ButtonZeroLeavesForTheLobby) {
    open(100);
    app.press(0);
    EXPECT_EQ(page(), nullptr);
}

}  // namespace
}  // namespace vs::test
