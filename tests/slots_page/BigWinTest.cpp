// The big-win moment after a round's presentation: which wins show which
// level, how the count runs, that every press the round takes ends it, and
// that a round plays exactly the same with it as without it.

#include <functional>
#include <sstream>

#include "SlotPageFixture.h"
#include "client/GameClient.h"
#include "client/InputInterface.h"
#include "client/Page.h"
#include "slots/engine/BigWinLevel.h"

namespace vs::test {
namespace {

// Five of symbol 0 on the middle row: 100 display credits on line 1.
const Screen kWin100 = columns({{2, 0, 7}, {3, 0, 6}, {4, 0, 5}, {5, 0, 4}, {6, 0, 3}});
// Three of symbol 0 on the middle row: 5 on line 1.
const Screen kWin5 = columns({{2, 0, 7}, {3, 0, 6}, {4, 0, 5}, {5, 1, 4}, {6, 2, 3}});
// Bonus symbols on three reels: 15 free games and a scatter of 5 times the total bet.
const Screen kTrigger = columns({{12, 1, 8}, {12, 2, 8}, {12, 3, 8}, {6, 4, 8}, {6, 5, 8}});

TEST(BigWinLevel, ByMultipleOfTheTotalBet) {
    const std::vector<int> multiples = {15, 30, 60};
    struct Case {
        std::int64_t win, bet;
        BigWinLevel level;
    };
    const Case cases[] = {
        {674, 45, BigWinLevel::none},  {675, 45, BigWinLevel::big},   {1349, 45, BigWinLevel::big},
        {1350, 45, BigWinLevel::super}, {2699, 45, BigWinLevel::super}, {2700, 45, BigWinLevel::mega},
        {90000, 45, BigWinLevel::mega}, {15, 1, BigWinLevel::big},     {14, 1, BigWinLevel::none},
        {0, 45, BigWinLevel::none},    {100, 0, BigWinLevel::none},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bigWinLevel(c.win, c.bet, multiples), c.level) << c.win << " on a bet of " << c.bet;
    EXPECT_EQ(bigWinLevel(100000, 1, {}), BigWinLevel::none) << "a game without the moment";
}

TEST(BigWinLevel, TheCountRisesFromNothingToTheWholeAmountAndNoFurther) {
    for (const BigWinLevel level : {BigWinLevel::big, BigWinLevel::super, BigWinLevel::mega}) {
        const int ticks = BigWinOverlay::countTicks(level);
        ASSERT_LT(ticks, BigWinOverlay::durationTicks(level)) << "the whole amount stands for a while";
        std::int64_t before = 0;
        for (const std::int64_t amount : {1, 7, 675, 2147483647}) {
            before = -1;
            for (int tick = 0; tick <= ticks + 1; ++tick) {
                const std::int64_t shown = BigWinOverlay::countedAmount(amount, tick, ticks);
                EXPECT_GE(shown, before);
                EXPECT_LE(shown, amount);
                before = shown;
            }
            EXPECT_EQ(BigWinOverlay::countedAmount(amount, 0, ticks), 0);
            EXPECT_EQ(BigWinOverlay::countedAmount(amount, ticks, ticks), amount);
        }
    }
}

class BigWinTest : public SlotPageTest {
protected:
    const BigWinOverlay& overlay() { return page()->bigWin(); }
    // One line at bet 1: a win of 100 is a hundred times the bet.
    void winOnOneLine(const Screen& screen) {
        open(100);
        app.press(2);
        nextSpin(screen);
        app.press(7);
        spinToEnd();
    }
};

TEST_F(BigWinTest, ShowsOverTheWinThatWaitsAndEndsByItself) {
    winOnOneLine(kWin100);
    EXPECT_FALSE(overlay().showing()) << "not while the single wins are shown";
    app.advance(1136 + 4330);
    ASSERT_EQ(status(), GameStatus::winWaits);
    ASSERT_TRUE(overlay().showing());
    EXPECT_EQ(overlay().level(), BigWinLevel::mega);
    EXPECT_TRUE(app.visible("big_win_mc"));
    EXPECT_EQ(app.frame("big_win_mc"), 3);
    EXPECT_EQ(app.text("big_win_mc.panel_mc.amount_txt"), "0");
    EXPECT_EQ(cueCount("SoundBigWin"), 1);
    EXPECT_TRUE(app.audio.isPlaying("SoundWait"));

    app.advance(BigWinOverlay::countTicks(BigWinLevel::mega) * kTick);
    EXPECT_EQ(app.text("big_win_mc.panel_mc.amount_txt"), "100");
    app.advance((BigWinOverlay::durationTicks(BigWinLevel::mega) - BigWinOverlay::countTicks(BigWinLevel::mega)) *
                kTick);
    EXPECT_FALSE(overlay().showing());
    EXPECT_FALSE(app.visible("big_win_mc"));
    EXPECT_EQ(status(), GameStatus::winWaits) << "the win still waits for the player";
    EXPECT_EQ(cueCount("SoundBigWin"), 1);
}

TEST_F(BigWinTest, EveryLivePressEndsItAndActsAsUsual) {
    struct Case {
        int button;
        GameStatus after;
    };
    for (const Case c : {Case{7, GameStatus::busy}, Case{8, GameStatus::gamble}}) {
        SCOPED_TRACE(c.button);
        winOnOneLine(kWin100);
        app.advance(1136 + 4330 + 10 * kTick);
        ASSERT_TRUE(overlay().showing());
        app.press(0);  // not live while a win waits: changes nothing, the moment goes on
        EXPECT_TRUE(overlay().showing());
        app.press(c.button);
        EXPECT_FALSE(overlay().showing());
        EXPECT_FALSE(app.audio.isPlaying("SoundBigWin"));
        app.advance(400);
        EXPECT_EQ(status(), c.after);
        app.client().initGameSelector();
    }
}

TEST_F(BigWinTest, SmallWinsAndAutoPlayShowNone) {
    winOnOneLine(kWin5);  // five times the bet
    app.advance(743);
    ASSERT_EQ(status(), GameStatus::winWaits);
    EXPECT_FALSE(overlay().showing());

    app.press(7);
    app.advance(40 * kTick);
    ASSERT_EQ(status(), GameStatus::idle);
    // Auto play takes a win at once: nothing waits, so no moment.
    nextSpin(kWin100);
    app.hold(7, 2100);
    app.advance(1000 + kSpinTicks * kTick + 1136 + 4330);
    EXPECT_TRUE(page()->autoPlay());
    EXPECT_EQ(record().paid(), 100);
    EXPECT_FALSE(overlay().showing());
    EXPECT_EQ(cueCount("SoundBigWin"), 0);
}

TEST_F(BigWinTest, FreeGamesShowItOnTheirTotalAtTheEnd) {
    open(100);
    app.press(2);  // bet 1 on one line
    nextSpin(kTrigger);
    app.press(7);
    spinToEnd();
    app.advance(743);
    ASSERT_EQ(status(), GameStatus::busy) << "the free games are announced";
    EXPECT_FALSE(overlay().showing()) << "the award spin's 5 is five times the bet";
    app.advance(3100);
    ASSERT_EQ(status(), GameStatus::bonusWaits);
    // Three free games pay 3 x 5 each: a total of 50 is over 30 times the bet.
    nextSpins(15, 15, [](int i) { return i % 5 == 2 ? kWin5 : noWinScreen(); });
    app.press(7);
    app.advance(15 * kSpinTicks * kTick + 3 * 743);
    ASSERT_EQ(record().paid(), 50);
    EXPECT_FALSE(overlay().showing()) << "not under the total's own message";
    app.advance(5700);
    ASSERT_EQ(status(), GameStatus::winWaits);
    ASSERT_TRUE(overlay().showing());
    EXPECT_EQ(overlay().level(), BigWinLevel::super);
    app.advance(BigWinOverlay::countTicks(BigWinLevel::super) * kTick);
    EXPECT_EQ(app.text("big_win_mc.panel_mc.amount_txt"), "50");
}

// ---- The same round with the moment and without it.

const GameRules& lumarelWithoutBigWin() {
    static const GameRules rules(
        [] {
            GameTables t = makeLumarelTables();
            t.bigWinMultiples.clear();
            return t;
        }(),
        lumarelRules().options());
    return rules;
}

// Everything of a round a player or the account can tell apart, tick by tick,
// and every cue but the moment's own.
struct Trace {
    std::vector<std::string> ticks;
    std::vector<std::string> cues;
    int ticksShowing = 0;  // how long the moment showed
};

// The text of a field, "-" while the page shows none of that name.
std::string shownText(AppHarness& app, const std::string& name) {
    const Clip* c = app.find(name);
    return c ? c->text() : "-";
}

std::string describe(AppHarness& app, const SlotGamePage& page) {
    const InputInterface& bank = app.bank();
    const Terminal& t = app.terminal();
    std::ostringstream s;
    s << app.loop.nowMs() << " status " << statusNumber(page.gameStatus()) << " mask "
      << bank.ctrlBtnsEnabled().joined() << " blocked";
    for (const std::string& b : bank.ctrlBlocking()) s << ' ' << b;
    s << " credits " << t.credits() << " pool " << t.maxWin;
    for (const char* field : {"credits_txt", "win_txt", "message_txt", "multi_txt", "win_action_type_txt",
                              "win_action_paid_txt", "gamble_amount_txt"})
        s << " | " << shownText(app, field);
    s << " | frame " << app.frame("message_mc") << " | stored " << app.memoryStore->rows["terminal_data"] << " after "
      << app.memoryStore->calls.size() << " | reels";
    for (int symbol : page.reelWindow()) s << ' ' << symbol;
    return s.str();
}

Trace play(bool withBigWin, const std::function<void(AppHarness&, const std::function<void(std::int64_t)>&)>& round) {
    AppHarness app(inMemory());
    // The next harness's start registers the real page again.
    if (!withBigWin) {
        PageRegistry::define("LumarelGame", [](GameClient& holder, const PageArgs&) -> std::unique_ptr<Page> {
            return SlotGamePage::create<SlotGamePage>(holder, lumarelWithoutBigWin(),
                                                      holder.terminal().roundRecord<GameProperties>("lumarel"));
        });
    }
    app.terminal().setCredits(1000);
    app.client().initGame(1);
    Trace trace;
    auto advance = [&](std::int64_t ms) {
        for (std::int64_t done = 0; done < ms; done += kTick) {
            app.advance(kTick);
            const auto* page = app.pageAs<SlotGamePage>();
            trace.ticks.push_back(describe(app, *page));
            if (page->bigWin().showing()) ++trace.ticksShowing;
        }
    };
    round(app, advance);
    for (const auto& e : app.audio.entries())
        if (e.cue != BigWinOverlay::kCue)
            trace.cues.push_back(std::to_string(e.atMs) + " " + std::to_string(static_cast<int>(e.action)) + " " +
                                 e.cue + " from " + std::to_string(e.startMs));
    return trace;
}

void expectSameRound(const Trace& with, const Trace& without) {
    EXPECT_GT(with.ticksShowing, 0) << "the moment showed";
    EXPECT_EQ(without.ticksShowing, 0);
    ASSERT_EQ(with.ticks.size(), without.ticks.size());
    for (std::size_t i = 0; i < with.ticks.size(); ++i) ASSERT_EQ(with.ticks[i], without.ticks[i]) << "tick " << i;
    EXPECT_EQ(with.cues, without.cues);
}

class BigWinChangesNothing : public ::testing::Test {
protected:
    using Advance = std::function<void(std::int64_t)>;
    static void spin(AppHarness& app, const Screen& screen) {
        const chosen::Result r = chosen::spinDraws(lumarelRules(), screen, 0);
        ASSERT_TRUE(r.ok()) << r.error;
        chosen::queue(r.draws, *app.random);
        app.press(7);
    }
    // A win of 100 on one line at bet 1, up to the moment; then `then`, then
    // a spin that loses, so the reels' fillers show any draw the moment took.
    static void round(AppHarness& app, const Advance& advance, const std::function<void()>& then) {
        app.press(2);
        spin(app, kWin100);
        advance(kSpinTicks * kTick + 1136 + 4330 + 20 * kTick);
        then();
        chosen::queue(chosen::forcedNoWin(), *app.random);
        app.press(7);
        advance(kSpinTicks * kTick + 10 * kTick);
    }
};

TEST_F(BigWinChangesNothing, WhenTheWinIsTakenDuringIt) {
    auto takeDuring = [](AppHarness& app, const Advance& advance) {
        round(app, advance, [&] {
            app.press(7);
            advance(40 * kTick);
        });
    };
    expectSameRound(play(true, takeDuring), play(false, takeDuring));
}

TEST_F(BigWinChangesNothing, WhenTheDoubleUpStartsDuringItAndIsLost) {
    auto gambleDuring = [](AppHarness& app, const Advance& advance) {
        round(app, advance, [&] {
            app.press(8);
            advance(800);
            Common::queuePooled({0.9});  // the guess is wrong
            app.press(2);
            advance(2000);
        });
    };
    expectSameRound(play(true, gambleDuring), play(false, gambleDuring));
}

TEST_F(BigWinChangesNothing, WhenItEndsByItselfBeforeTheTake) {
    auto takeAfter = [](AppHarness& app, const Advance& advance) {
        round(app, advance, [&] {
            advance(BigWinOverlay::durationTicks(BigWinLevel::mega) * kTick);
            app.press(7);
            advance(40 * kTick);
        });
    };
    expectSameRound(play(true, takeAfter), play(false, takeAfter));
}

}  // namespace
}  // namespace vs::test
