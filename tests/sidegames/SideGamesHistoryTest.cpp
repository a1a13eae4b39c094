// The side games in the account's history and the gamble page's bank limit:
// each card prize and each gamble result is an entry of its own, stored with
// the balance it moved; the page tells the largest stakes the pool covers and
// marks the choices beyond them, which are still taken.

#include "SideGamesFixture.h"
#include "account/HistoryLedger.h"
#include "lobby/GambleBonusRules.h"

namespace vs::test {
namespace {

std::vector<HistoryRow> storedRows(AppHarness& app) {
    app.loop.runPending();
    std::vector<HistoryRow> rows;
    for (const auto& [seq, row] : app.memoryStore->history) rows.push_back(row);
    return rows;
}

HistoryEntry entryOf(const HistoryRow& row) {
    std::string why;
    auto e = fromHistoryRow(row, &why);
    EXPECT_TRUE(e) << why;
    return e.value_or(HistoryEntry{});
}

HistoryValue detailValue(const HistoryEntry& e, const std::string& name) {
    for (const auto& [n, v] : e.detail)
        if (n == name) return v;
    ADD_FAILURE() << "no " << name;
    return HistoryValue{};
}

TEST(GambleRules, TheLargestStakeThePoolCovers) {
    struct Case {
        double pool;
        int denomination;
        std::int64_t colour, suit;
    };
    const Case cases[] = {
        {20000, 10, 2000, 666},   // the default pool: a suit on 1001 or more is lost by rule
        {20000.5, 10, 2000, 666},
        {29.99, 10, 2, 0},
        {30, 10, 3, 1},
        {0, 10, 0, 0},
        {-500, 10, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pool);
        EXPECT_EQ(gamble::coveredStake(c.pool, c.denomination, false), c.colour);
        EXPECT_EQ(gamble::coveredStake(c.pool, c.denomination, true), c.suit);
        // The stake it names passes the rule of play, the next one does not.
        for (bool suit : {false, true}) {
            const std::int64_t s = gamble::coveredStake(c.pool, c.denomination, suit);
            const gamble::Choice choice = suit ? gamble::Choice{gamble::kNone, gamble::Hearts}
                                               : gamble::Choice{gamble::Red, gamble::kNone};
            auto draw = [](int lo, int) { return lo; };  // a chance that would win
            if (s > 0) {
                EXPECT_FALSE(gamble::play(s, c.denomination, c.pool, 95, choice, draw).forcedLoss);
            }
            EXPECT_TRUE(gamble::play(s + 1, c.denomination, c.pool, 95, choice, draw).forcedLoss);
        }
    }
}

TEST_F(SideGames, TheGamblePageTellsTheBankLimitAndMarksTheChoicesBeyondIt) {
    app.terminal().setCredits(12000);  // stake 1200: a colour is covered, a suit is not
    app.client().initGameSelector();
    ASSERT_TRUE(app.click("allin_mc"));
    EXPECT_EQ(app.text("colour_cover_txt"), "") << "not during the count-up";
    ASSERT_TRUE(tickUntil([&] { return gamble().gameStatus() == GambleBonus::kWaiting; }));
    EXPECT_EQ(app.text("colour_cover_txt"), "BANK COVERS 2000 ON A COLOUR");
    EXPECT_EQ(app.text("suit_cover_txt"), "BANK COVERS 666 ON A SUIT");
    for (const char* colour : {"red_btn", "black_btn"}) {
        EXPECT_FALSE(app.visible(std::string(colour) + ".limit_txt")) << colour;
        EXPECT_TRUE(app.visible(std::string(colour) + ".pays_txt")) << colour;
    }
    for (const char* suit : {"diamonds_btn", "hearts_btn", "clubs_btn", "spades_btn"}) {
        EXPECT_TRUE(app.visible(std::string(suit) + ".limit_txt")) << suit;
        EXPECT_EQ(app.text(std::string(suit) + ".limit_txt"), "OVER BANK LIMIT");
        EXPECT_FALSE(app.visible(std::string(suit) + ".pays_txt")) << suit;
    }
    // A marked choice is taken as ever: lost by rule, whatever the chance.
    random().push({drawOf(0, 0, 2)});
    ASSERT_TRUE(app.click("hearts_btn"));
    EXPECT_EQ(app.terminal().credits(), 0);
}

TEST_F(SideGames, EachCardPrizeAndGambleResultIsAnEntryWithItsBalance) {
    dealTicket("bronze_btn_mc");
    const std::int64_t before = app.terminal().credits();
    app.click("card_" + std::to_string(positionOfValue(1)));  // 50 x 25 = 1250
    auto rows = storedRows(app);
    ASSERT_EQ(rows.size(), 1u);
    HistoryEntry pick = entryOf(rows[0]);
    EXPECT_EQ(pick.kind, HistoryKind::cards);
    EXPECT_EQ(pick.balanceBefore, before);
    EXPECT_EQ(pick.balanceAfter, before + 12500);
    EXPECT_EQ(detailValue(pick, "prize"), HistoryValue{std::int64_t{1250}});
    app.advance(3000);
    ASSERT_TRUE(app.click("message_mc.double_mc"));
    const chosen::Result won =
        chosen::gambleDraws(1250, 10, app.terminal().maxWin, 95, gamble::Choice{gamble::Red, gamble::kNone}, gamble::Hearts);
    ASSERT_TRUE(won.ok()) << won.error;
    random().push(won.draws.direct);
    ASSERT_TRUE(app.click("red_btn"));
    rows = storedRows(app);
    ASSERT_EQ(rows.size(), 2u);
    const HistoryEntry result = entryOf(rows[1]);
    EXPECT_EQ(result.kind, HistoryKind::gamble);
    EXPECT_EQ(detailValue(result, "choice"), HistoryValue{std::string("red")});
    EXPECT_EQ(detailValue(result, "card"), HistoryValue{std::string("hearts")});
    EXPECT_EQ(detailValue(result, "won"), HistoryValue{true});
    EXPECT_EQ(detailValue(result, "stake_after"), HistoryValue{std::int64_t{2500}});
    EXPECT_EQ(result.balanceAfter, before + 25000);
    EXPECT_TRUE(checkLedger(rows).holds());
    EXPECT_EQ(app.stored("terminal_data"), app.terminal().record());
}

}  // namespace
}  // namespace vs::test
