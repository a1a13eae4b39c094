// The history across runs of the app: what the store holds shows on the
// page of the last rounds and is numbered on; a history that does not read
// never keeps the account from play; a bonus that comes inside a round is
// granted at once and names the round, so the ledger stays whole.
#include <gtest/gtest.h>

#include "account/HistoryLedger.h"
#include "slots/engine/SlotGamePage.h"
#include "support/AppHarness.h"
#include "support/ChosenDraws.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

using test::AppHarness;
using test::AppOptions;

constexpr std::int64_t kSpinMs = 43 * 40;

void playNoWinRound(AppHarness& app) {
    chosen::queue(chosen::forcedNoWin(), *app.random);
    app.press(7);
    app.advance(kSpinMs);
}

TEST(HistoryStartup, StoredRoundsShowAfterARestartAndAreNumberedOn) {
    test::TempFolder folder("vs-history-run-");
    AppOptions o;
    o.dataDir = folder.path();
    {
        AppHarness first(o);
        first.client().initGame(1);
        playNoWinRound(first);
        playNoWinRound(first);
        first.loop.runPending();
    }
    AppHarness second(o);
    const auto& recent = second.terminal().history.recent("lumarel");
    ASSERT_EQ(recent.size(), 2u);
    EXPECT_EQ(recent.front().seq, 2);
    second.client().initGame(1);
    playNoWinRound(second);
    EXPECT_EQ(second.terminal().history.recent("lumarel").front().seq, 3);
    // The first round of this run begins where the last one ended.
    const auto& now = second.terminal().history.recent("lumarel");
    EXPECT_EQ(now[0].balanceBefore, now[1].balanceAfter);
}

TEST(HistoryStartup, AHistoryThatDoesNotReadNeverKeepsTheAccountFromPlay) {
    AppOptions o = test::inMemory();
    o.start = false;
    AppHarness app(o);
    app.memoryStore->failHistoryRead = "database disk image is malformed (11)";
    app.start();
    EXPECT_TRUE(app.app().isStarted());
    EXPECT_TRUE(app.log.contains("The round history could not be read"));
    app.client().initGame(1);
    playNoWinRound(app);
    app.loop.runPending();
    EXPECT_TRUE(app.memoryStore->history.empty()) << "numbers that could clash with the stored ones are not written";
    EXPECT_EQ(app.stored("terminal_data"), app.terminal().record());
    EXPECT_EQ(app.terminal().history.recent("lumarel").size(), 1u);
}

TEST(HistoryStartup, ABonusWhileAWinWaitsIsGrantedAtOnceOverTheGameAndTheLedgerHolds) {
    AppHarness app(test::inMemory());
    app.client().initGame(1);
    app.loop.runPending();
    const std::int64_t before = app.terminal().credits();
    chosen::queue(chosen::forcedNoWin(), *app.random);
    // A win that waits for its take is a round under way.
    auto* page = app.pageAs<SlotGamePage>();
    ASSERT_NE(page, nullptr);
    app.press(7);
    app.notifications.fire(NotificationEventKind::Received, 1101, {{"chips", "1000"}});
    app.loop.runPending();
    EXPECT_EQ(app.terminal().credits(), before - 450 + 10000) << "the spin that wins nothing is the whole round";
    app.advance(kSpinMs);

    // Now inside a round: a win waits.
    const Screen win = [] {
        Screen s{};
        const int cols[5][3] = {{2, 0, 7}, {3, 0, 6}, {4, 0, 5}, {5, 1, 4}, {6, 2, 3}};
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 3; ++r) s[static_cast<std::size_t>(c * 3 + r)] = cols[c][r];
        return s;
    }();
    const chosen::Result spin = chosen::spinDraws(page->rules(), win, 0);
    ASSERT_TRUE(spin.ok()) << spin.error;
    chosen::queue(spin.draws, *app.random);
    app.press(7);
    app.advance(kSpinMs + 6000);
    ASSERT_EQ(page->gameStatus(), GameStatus::winWaits);
    const std::int64_t waiting = app.terminal().credits();
    app.notifications.fire(NotificationEventKind::Received, 1102, {{"chips", "2000"}});
    app.advance(100);
    EXPECT_EQ(app.terminal().credits(), waiting + 20000) << "granted at once";
    EXPECT_TRUE(app.visible("message_txt"));
    EXPECT_EQ(app.text("message_txt"), "2000 BONUS CREDITS ADDED");
    EXPECT_EQ(page->gameStatus(), GameStatus::winWaits) << "the win still waits for its take";
    const std::int64_t won = page->game().paid() * 10;
    EXPECT_EQ(app.stored("terminal_data").value_or("").substr(0, std::to_string(waiting + 20000 + won).size()),
              std::to_string(waiting + 20000 + won))
        << "stored with the waiting win folded in";
    app.press(7);  // the take ends the round
    app.advance(100);
    EXPECT_EQ(app.terminal().credits(), waiting + won + 20000);
    app.loop.runPending();
    std::vector<HistoryRow> rows;
    for (const auto& [seq, row] : app.memoryStore->history) rows.push_back(row);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[2].kind, "round");
    EXPECT_EQ(rows[3].kind, "bonus");
    EXPECT_NE(rows[3].detail.find("\"round\":" + std::to_string(rows[2].seq)), std::string::npos) << rows[3].detail;
    EXPECT_EQ(rows[3].balanceBefore, waiting);
    const LedgerCheck ledger = checkLedger(rows);
    EXPECT_TRUE(ledger.holds()) << ledger.breaks.size();
    EXPECT_EQ(rows[2].balanceAfter, std::stoll(app.stored("terminal_data").value_or("0")))
        << "the round ends the chain, the bonus inside it";
}

}  // namespace
}  // namespace vs
