// The account's history: a round rides with every save from its bet to its
// end, with the balance that save stores; the other moves go with their own
// save; the rows read back as written; and the ledger reads from them alone.
#include <gtest/gtest.h>

#include <algorithm>

#include "account/HistoryEntry.h"
#include "account/HistoryLedger.h"
#include "account/Terminal.h"
#include "support/RecordedSaves.h"

namespace vs {
namespace {

using Saves = test::RecordedSaves;

// Checks the history from three sides: entries turned into rows and back, rounds carried by a
// Terminal's saves, and the ledger's check of balances from row to row. The Terminal tests begin a
// round, move credits or a win, and read what RecordedSaves collected, since each save brings its
// account record and history rows together. A SaveHold gathers several moves into one save when it
// goes out of scope. The ledger tests need no account; they build bare rows with only the numbers,
// balances and details the check looks at.
std::vector<RoundRecordType> oneGame() {
    return {RoundRecordType{"lumarel", [](RoundRecord::SaveHandler save, Xoshiro256StarStar) {
                                return std::make_unique<RoundRecord>(std::move(save));
                            }}};
}

// Fills the nested lists as well as the plain fields, so a column lost on the way to a row and
// back shows up as a difference. The amounts fit together: 5 a line on 9 lines at denomination 10
// costs 450, which takes 9000 to 8550. The wins of 20 and 45 make 65, the first gamble doubles
// them to 130, and the second loses them, so win is 0.
HistoryEntry fullRound() {
    HistoryEntry e;
    e.seq = 7;
    e.game = "lumarel";
    e.time = 1700000123;
    e.serverTime = true;
    e.betPerLine = 5;
    e.lines = 9;
    e.denomination = 10;
    e.spin = HistorySpin{{8, 10, 6, 0, 1, 11, 11, 4, 12, 8, 7, 6, 4, 11, 1}, {1, 5}, {{"line", 1, 20, 3, 2}}, 20};
    e.freeGamesAwarded = 15;
    e.freeGamesPlayed = 2;
    e.freeSpins = {HistorySpin{{1, 2, 3}, {}, {}, 0}, HistorySpin{{4, 5, 6}, {0, 3}, {{"scatter", -1, 45, 12, 3}}, 45}};
    e.gambles = {{"red", "hearts", true, 130}, {"black", "diamonds", false, 0}};
    e.win = 0;
    e.balanceBefore = 9000;
    e.balanceAfter = 8550;
    e.finished = true;
    return e;
}

TEST(HistoryEntryTest, ARowReadsBackAsTheEntryItWasWrittenFrom) {
    HistoryEntry side;
    side.seq = 8;
    side.kind = HistoryKind::gamble;
    // One value of each type used in a detail, a number, a text and a flag, so the round trip
    // shows that the type survives as well as the value.
    side.detail = {{"stake", std::int64_t{100}}, {"choice", std::string("hearts")}, {"won", true}};
    for (const HistoryEntry& e : {fullRound(), side}) {
        std::string why;
        const auto back = fromHistoryRow(toHistoryRow(e), &why);
        ASSERT_TRUE(back) << why;
        // Names of a detail come back in their own order.
        HistoryEntry expected = e;
        std::sort(expected.detail.begin(), expected.detail.end());
        HistoryEntry got = *back;
        std::sort(got.detail.begin(), got.detail.end());
        EXPECT_EQ(got, expected);
    }
}

TEST(HistoryEntryTest, AColumnThatDoesNotReadIsNamed) {
    struct Case {
        const char* what;
        void (*spoil)(HistoryRow&);
        const char* named;
    };
    // Each case spoils one column and expects the reason to name it. The numbers sit just outside
    // what can be held: 4294967296 is 2 to the power 32, one more than a 32-bit count can store,
    // and the 25-digit place is beyond 64 bits. Both must be refused, not cut down to a number
    // that looks valid.
    const Case cases[] = {
        {"unknown kind", [](HistoryRow& r) { r.kind = "jackpot"; }, "kind"},
        {"unknown clock", [](HistoryRow& r) { r.timeSource = "moon"; }, "time source"},
        {"screen not JSON", [](HistoryRow& r) { r.screen = "8,10,6"; }, "column screen"},
        {"screen without symbols", [](HistoryRow& r) { r.screen = R"({"marked":[],"win":0})"; }, "column screen"},
        {"a place beyond any number",
         [](HistoryRow& r) { r.screen = R"({"symbols":[1],"marked":[5555555555555555555555555],"win":0})"; },
         "column screen"},
        {"a fraction of a symbol", [](HistoryRow& r) { r.screen = R"({"symbols":[1.5],"marked":[],"win":0})"; },
         "column screen"},
        {"free games past the range of a count",
         [](HistoryRow& r) { r.freeGames = R"({"awarded":4294967296,"played":0,"spins":[]})"; }, "column free_games"},
        {"a win of the wrong type", [](HistoryRow& r) { r.wins = R"([{"type":"line","line":"one"}])"; }, "column wins"},
        {"gambles an object", [](HistoryRow& r) { r.gambles = "{}"; }, "column gambles"},
        {"free games cut short", [](HistoryRow& r) { r.freeGames = R"({"awarded":15)"; }, "column free_games"},
        {"detail a list", [](HistoryRow& r) { r.detail = "[1,2]"; }, "column detail"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh good row for each case leaves the spoiled column as the only possible reason for
        // the refusal.
        HistoryRow r = toHistoryRow(fullRound());
        c.spoil(r);
        std::string why;
        EXPECT_FALSE(fromHistoryRow(r, &why));
        EXPECT_NE(why.find(c.named), std::string::npos) << why;
    }
}

TEST(AccountHistoryTest, ARoundRidesWithEverySaveUntilItEndsWithTheBalanceEachStores) {
    Saves s;
    Terminal t(std::string("10000#20000#-1#-1"), s, test::testStartupDraws(), std::nullopt, oneGame());
    RoundRecord& round = t.roundRecord("lumarel");
    HistoryEntry begun;
    begun.game = "lumarel";
    begun.balanceBefore = t.credits();
    t.history.beginRound(begun);
    EXPECT_EQ(t.history.roundInFlight()->seq, 1);

    t.setCredits(9550);  // the bet
    // Setting isTaken saves nothing by itself, but it must come before setPaid, whose save looks
    // at it to decide whether the win is added to the stored balance.
    round.isTaken = false;
    round.setPaid(20);   // a win, not yet taken: saved as taken
    ASSERT_EQ(s.saves.size(), 2u);
    for (const AccountSave& save : s.saves) {
        ASSERT_EQ(save.history.size(), 1u);
        EXPECT_FALSE(save.history[0].finished);
        // The credits are the record's first field, and stoll stops at the first "#", so this
        // compares the row with the balance in the same save.
        EXPECT_EQ(save.history[0].balanceAfter, std::stoll(save.record)) << "the row holds the balance stored with it";
    }
    // The live credits are still 9550; the untaken win of 20 credits at 10 units each adds 200.
    EXPECT_EQ(s.saves[1].history[0].balanceAfter, 9750);

    {
        SaveHold hold(t);
        // Once the win is in the credits it must count as taken. Left untaken, it would be added
        // again at the end of the hold, and the record would say 9950 instead of 9750.
        round.isTaken = true;
        t.setCredits(9750);
        t.history.endRound();
        EXPECT_EQ(s.saves.size(), 2u) << "held";
        // The round stops being in flight at once, although its finished row still waits for the
        // save the hold is keeping back.
        EXPECT_EQ(t.history.roundInFlight(), nullptr);
    }
    ASSERT_EQ(s.saves.size(), 3u);
    ASSERT_EQ(s.saves[2].history.size(), 1u);
    EXPECT_TRUE(s.saves[2].history[0].finished);
    EXPECT_EQ(s.saves[2].history[0].balanceAfter, 9750);
    t.onSave();
    EXPECT_TRUE(s.saves[3].history.empty()) << "an ended round goes with one save only";
    ASSERT_EQ(t.history.recent("lumarel").size(), 1u);
    EXPECT_EQ(t.history.recent("lumarel").front().balanceAfter, 9750);
}

TEST(AccountHistoryTest, HoldsNestAndSaveOnceAtTheEndAlsoWhenAskedToWithoutAChange) {
    Saves s;
    Terminal t(std::string("10000#20000#-1#-1"), s, test::testStartupDraws());
    {
        SaveHold outer(t);
        {
            // The end of the inner hold must not save, because the outer one is still open. Only
            // the last value, 8000, reaches the record, and the 9000 in between is never stored.
            SaveHold inner(t);
            t.setCredits(9000);
            t.setCredits(8000);
        }
        EXPECT_TRUE(s.saves.empty());
    }
    ASSERT_EQ(s.saves.size(), 1u);
    EXPECT_EQ(s.saves[0].record, "8000#20000#-1#-1");
    {
        SaveHold nothingMoves(t);
        nothingMoves.saveAtEnd();
    }
    EXPECT_EQ(s.saves.size(), 2u);
    { SaveHold idle(t); }
    EXPECT_EQ(s.saves.size(), 2u) << "a hold with nothing to save saves nothing";
}

TEST(AccountHistoryTest, RestoreKeepsTheNewestRoundsOfEachGameAndNumbersOnFromTheStore) {
    AccountHistory h;
    std::vector<HistoryRow> rows;
    for (int i = 1; i <= 14; ++i) {
        HistoryEntry e = fullRound();
        e.seq = i;
        // Odd numbers go to one game and even ones to the other, so each gets seven rounds and the
        // newest of the first game is 13.
        e.game = i % 2 ? "lumarel" : "fervelo";
        rows.push_back(toHistoryRow(e));
    }
    // A copy of the last good row with only its number and screen changed, so the screen alone
    // makes it unreadable. It is reported and left out while the other rows are still restored.
    HistoryRow bad = rows.back();
    bad.seq = 15;
    bad.screen = "{";
    rows.push_back(bad);
    std::vector<std::string> unreadable;
    // The highest stored number, 20, is given apart from the rows and lies above all of them.
    // Numbering on from the rows alone would give 16 and could reuse a number already in the
    // store.
    h.restore(rows, 20, &unreadable);
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_NE(unreadable[0].find("row 15"), std::string::npos);
    ASSERT_EQ(h.recent("lumarel").size(), 7u);
    EXPECT_EQ(h.recent("lumarel").front().seq, 13) << "newest first";
    EXPECT_TRUE(h.recent("varento").empty());
    HistoryEntry next;
    next.game = "varento";
    EXPECT_EQ(h.beginRound(next).seq, 21) << "numbers go on after the highest stored";
}

TEST(AccountHistoryTest, AHistoryThatCouldNotBeReadKeepsRoundsAtHandButWritesNone) {
    Saves s;
    Terminal t(std::string("10000#20000#-1#-1"), s, test::testStartupDraws());
    t.history.stopWriting();
    HistoryEntry e;
    e.game = "lumarel";
    t.history.beginRound(e);
    t.history.endRound();
    t.setCredits(9000);
    ASSERT_EQ(s.saves.size(), 1u);
    EXPECT_TRUE(s.saves[0].history.empty());
    EXPECT_EQ(t.history.recent("lumarel").size(), 1u);
}

// Numbers that cannot grow never wrap: the store rebuilds such a history, and
// should they come anyway the run numbers nothing on and stores no round.
TEST(AccountHistoryTest, NumbersAtTheirLimitStopTheWritesInsteadOfWrapping) {
    for (const std::int64_t last : {kHistorySeqLimit, INT64_MAX}) {
        Saves s;
        Terminal t(std::string("10000#20000#-1#-1"), s, test::testStartupDraws());
        std::vector<std::string> unreadable;
        t.history.restore({}, last, &unreadable);
        ASSERT_EQ(unreadable.size(), 1u) << last;
        EXPECT_NE(unreadable[0].find("no round is stored this run"), std::string::npos);
        EXPECT_FALSE(t.history.writes());
        HistoryEntry e;
        e.game = "lumarel";
        // Adding one to INT64_MAX would overflow, so a number above zero shows that the round at
        // hand got a usable one even at the limit.
        EXPECT_GT(t.history.beginRound(e).seq, 0) << last;
        t.history.endRound();
        t.setCredits(9000);
        ASSERT_EQ(s.saves.size(), 1u);
        EXPECT_TRUE(s.saves[0].history.empty());
    }
    AccountHistory below;
    // Two below the limit leaves one number to give. The round takes the limit less one and may
    // still be written; the next entry would need the limit itself, and that turns writing off.
    below.restore({}, kHistorySeqLimit - 2);
    HistoryEntry e;
    EXPECT_EQ(below.beginRound(e).seq, kHistorySeqLimit - 1);
    below.endRound();
    below.takeRows(0);
    EXPECT_TRUE(below.writes());
    below.record(e);
    EXPECT_FALSE(below.writes()) << "the limit itself is never given";
}

TEST(HistoryLedgerTest, ConsecutiveRowsChainGapsAreSkippedBreaksAreNamed) {
    auto row = [](std::int64_t seq, std::int64_t before, std::int64_t after) {
        HistoryRow r;
        r.seq = seq;
        r.balanceBefore = before;
        r.balanceAfter = after;
        return r;
    };
    // Rows 1 and 2 meet at 55, and rows 5 and 6 at 20, which makes two links. Numbers 3 and 4 are
    // absent, so 55 against 10 counts as a gap and not as a break.
    const LedgerCheck ok = checkLedger({row(1, 100, 55), row(2, 55, 255), row(5, 10, 20), row(6, 20, 20)});
    EXPECT_TRUE(ok.holds());
    EXPECT_EQ(ok.links, 2);
    EXPECT_EQ(ok.gaps, 1);
    const LedgerCheck broken = checkLedger({row(1, 100, 55), row(2, 60, 80)});
    ASSERT_EQ(broken.breaks.size(), 1u);
    // A break is named by the earlier of its two rows, with the balance that row left and the one
    // the next row started from.
    EXPECT_EQ(broken.breaks[0].seq, 1);
    EXPECT_EQ(broken.breaks[0].after, 55);
    EXPECT_EQ(broken.breaks[0].nextBefore, 60);
    // The highest number has no next one: no wrap to the lowest.
    EXPECT_EQ(checkLedger({row(INT64_MAX, 1, 2), row(INT64_MIN, 5, 6)}).gaps, 1);
}

TEST(HistoryLedgerTest, AMoveInsideARoundIsHeldByTheRoundAndTheChainStepsOverIt) {
    auto row = [](std::int64_t seq, const char* kind, std::int64_t before, std::int64_t after,
                  std::string detail = "") {
        HistoryRow r;
        r.seq = seq;
        r.kind = kind;
        r.balanceBefore = before;
        r.balanceAfter = after;
        r.detail = std::move(detail);
        return r;
    };
    // A bet of 450, a bonus of 10000 while the win of 200 waits, the take.
    const HistoryRow round = row(2, "round", 10000, 19750);
    const HistoryRow bonus = row(3, "bonus", 9550, 19550, R"({"chips":"1000","round":2})");
    // The bonus names round 2, so it is checked inside that round: 10000 less 450 is 9550, the
    // bonus makes it 19550, and the win of 200 gives the round's 19750. The gamble is therefore
    // compared with the round's end and not with the bonus's.
    const LedgerCheck ok = checkLedger({row(1, "cards", 9000, 10000), round, bonus, row(4, "gamble", 19750, 19700)});
    EXPECT_TRUE(ok.holds());
    EXPECT_EQ(ok.links, 3);
    // One that names another round is a row of its own.
    const HistoryRow stray = row(3, "bonus", 9550, 19550, R"({"chips":"1000","round":1})");
    // The stray row's 19550 does meet the gamble's start, yet the chain fails earlier, where the
    // round ends at 19750 and the stray row starts at 9550.
    EXPECT_FALSE(checkLedger({round, stray, row(4, "gamble", 19550, 19500)}).holds());
}

}  // namespace
}  // namespace vs
