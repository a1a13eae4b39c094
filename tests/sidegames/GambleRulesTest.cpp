// One gamble of the gamble page: chances, the pool rule, the card shown and
// the moves of pool, streak and credits.
#include <gtest/gtest.h>

#include <deque>
#include <set>

#include "account/Terminal.h"
#include "lobby/GambleBonusRules.h"
#include "support/RecordedSaves.h"

namespace vs {
namespace {

using namespace gamble;

// Gives the listed draws in order and records the ranges asked for.
struct Draws {
    std::deque<int> values;
    // Its size shows how many draws a gamble made, and the ranges tell a chance draw from a card
    // draw.
    std::vector<std::pair<int, int>> asked;
    // The returned function keeps a pointer to this object, so the object must outlive it. Once
    // the list is used up, each draw gives the low end of its range.
    RangeDraw fn() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            int v = values.empty() ? lo : values.front();
            if (!values.empty()) values.pop_front();
            // A listed value outside the range asked for means the test queued its draws in the
            // wrong order.
            EXPECT_GE(v, lo);
            EXPECT_LE(v, hi);
            return v;
        };
    }
};

// A choice is either a colour or a suit; the other half stays kNone.
constexpr Choice kRed{Red, kNone};
constexpr Choice kBlack{Black, kNone};
Choice suit(int s) { return Choice{kNone, s}; }

// Up to 1000 x 10 = 10000 the chances are fixed at 65 and 31. From 1001 they follow the third
// argument: 95 / 2 = 47.5 for a colour and 95 / 4 = 23.75 for a suit.
TEST(GambleRules, ChancesChangeAbove10000Units) {
    EXPECT_DOUBLE_EQ(chancesFor(1000, 10, 95).colour, 65);
    EXPECT_DOUBLE_EQ(chancesFor(1000, 10, 95).suit, 31);
    EXPECT_DOUBLE_EQ(chancesFor(1001, 10, 95).colour, 47.5);
    EXPECT_DOUBLE_EQ(chancesFor(1001, 10, 95).suit, 23.75);
}

// The highest winning draw r for a choice (0: never won).
int highestWinningDraw(std::int64_t stake, double pool, Choice choice) {
    int best = 0;
    for (int r = 1; r <= 100; ++r) {
        // Only the chance draw asks for 1 to 100, so r goes there and the card draw gets its
        // lowest value.
        const RangeDraw draw = [r](int lo, int hi) { return lo == 1 && hi == 100 ? r : lo; };
        if (play(stake, 10, pool, 95, choice, draw).won) best = r;
    }
    return best;
}

// A draw wins only below the chance, so 65 gives 64 and 23.75 gives 23. Whatever the draw, a win
// whose gain is larger than the pool is refused. The gain is once the stake for a colour and three
// times for a suit, times 10.
TEST(GambleRules, WinningDrawsUnderThePoolRule) {
    struct Case {
        std::int64_t stake;
        double pool;
        bool isSuit;
        int highest;
    };
    // At the edge, 667 on a suit gains 667 x 10 x 3 = 20010: a pool of 20010 allows it and 20009
    // does not. On a colour, 2000 gains exactly 20000 and passes, while 2001 fails.
    for (const Case& c : {Case{100, 20000, false, 64}, Case{100, 20000, true, 30}, Case{1001, 40000, false, 47},
                          Case{1001, 40000, true, 23}, Case{1001, 20000, true, 0}, Case{2001, 20000, false, 0},
                          Case{2000, 20000, false, 47}, Case{667, 20010, true, 30}, Case{667, 20009, true, 0}}) {
        EXPECT_EQ(highestWinningDraw(c.stake, c.pool, c.isSuit ? suit(Spades) : kRed), c.highest)
            << "stake " << c.stake << " pool " << c.pool << (c.isSuit ? " suit" : " colour");
    }
}

TEST(GambleRules, ForcedLossDrawsNoChanceAndStillShowsACard) {
    Draws d;
    d.values = {1};
    // The suit would gain 1001 x 10 x 3 = 30030 against a pool of 20000, so the loss is settled
    // before any chance is drawn. The one queued value serves the card.
    const Outcome o = play(1001, 10, 20000, 95, suit(Hearts), d.fn());
    EXPECT_TRUE(o.forcedLoss);
    EXPECT_FALSE(o.won);
    EXPECT_EQ(o.newWin, 0);
    ASSERT_EQ(d.asked.size(), 1u) << "only the card is drawn";
    EXPECT_EQ(d.asked[0], std::make_pair(0, 2));
    EXPECT_NE(o.card, Hearts);
}

TEST(GambleRules, StakeOfNothingIsLost) {
    for (const Choice choice : {kRed, suit(Spades)}) {
        Draws d;
        // A 1 would win as a chance draw, so a stake of nothing must be turned down before the
        // chance is asked for.
        d.values = {1, 1, 1};
        const Outcome o = play(0, 10, 20000, 95, choice, d.fn());
        EXPECT_FALSE(o.won);
        EXPECT_EQ(o.newWin, 0);
        ASSERT_EQ(d.asked.size(), 1u) << "only the card is drawn";
        EXPECT_NE(o.card, choice.isSuit() ? choice.suit : -1);
        if (!choice.isSuit()) {
            EXPECT_EQ(colourOf(o.card), Black);
        }
    }
}

// Suits are numbered Diamonds 0, Hearts 1, Clubs 2, Spades 3. For lost diamonds the draws 0, 1, 2
// become 1, 1, 2, which is why only hearts and clubs appear; for lost spades no draw needs moving.
TEST(GambleRules, CardShownNeverMatchesALostChoice) {
    // The three draws 0..2, with the chosen suit's draw moved up by one.
    const std::set<int> expected[4] = {{Hearts, Clubs}, {Diamonds, Clubs}, {Diamonds, Hearts, Spades},
                                       {Diamonds, Hearts, Clubs}};
    for (int s = 0; s < 4; ++s) {
        std::set<int> shown;
        for (int draw = 0; draw <= 2; ++draw) {
            Draws d;
            // 100 is above every chance and so loses; the second value picks the card.
            d.values = {100, draw};
            const Outcome o = play(10, 10, 20000, 95, suit(s), d.fn());
            ASSERT_FALSE(o.won);
            EXPECT_NE(o.card, s);
            shown.insert(o.card);
        }
        EXPECT_EQ(shown, expected[s]) << "suit " << s;
    }
    Draws d;
    d.values = {100, 0};
    EXPECT_EQ(play(10, 10, 20000, 95, suit(Diamonds), d.fn()).card, Hearts) << "draw 0 becomes 1";
    for (int pick = 0; pick <= 1; ++pick) {
        Draws lost;
        lost.values = {100, pick};
        EXPECT_EQ(colourOf(play(10, 10, 20000, 95, kRed, lost.fn()).card), Black);
        Draws won;
        won.values = {1, pick};
        const Outcome o = play(10, 10, 20000, 95, kBlack, won.fn());
        EXPECT_TRUE(o.won);
        // The black suits are 2 and 3, so the second draw is added to 2.
        EXPECT_EQ(o.card, 2 + pick);
    }
    Draws suitWon;
    suitWon.values = {1};
    EXPECT_EQ(play(10, 10, 20000, 95, suit(Clubs), suitWon.fn()).card, Clubs);
}

class Settle : public ::testing::Test {
protected:
    test::RecordedSaves saves;
    // The record starts with credits and pool and ends with the streak. The saves are declared
    // first because the account is built with them.
    Terminal account{std::string("10000#20000#-1#-1"), saves, test::testStartupDraws()};
    // Only the result is filled in; settle works out the new win from stake and choice.
    Outcome outcome(bool won) {
        Outcome o;
        o.won = won;
        return o;
    }
};

// A stake of 100 is 1000 credits. A won colour moves 1000 from pool to credits and a won suit
// 3000. A loss takes 1000 from the credits but adds only 95 percent, 950, to the pool.
TEST_F(Settle, MovesPoolStreakAndCreditsAndSavesOnce) {
    struct Case {
        Choice choice;
        bool won;
        std::int64_t newWin;
        int credits;
        double pool;
    };
    for (const Case& c : {Case{kRed, true, 200, 11000, 19000}, Case{suit(Clubs), true, 400, 13000, 17000},
                          Case{kBlack, false, 0, 9000, 20950}, Case{suit(Hearts), false, 0, 9000, 20950}}) {
        account.setCredits(10000);
        account.maxWin = 20000;
        account.allinCounter = 3;
        // Cleared after the account is set up, so the one save counted is the one settle makes.
        saves.saves.clear();
        EXPECT_EQ(settle(account, 100, c.choice, outcome(c.won), true), c.newWin);
        EXPECT_EQ(account.credits(), c.credits);
        EXPECT_DOUBLE_EQ(account.maxWin, c.pool);
        EXPECT_EQ(account.allinCounter, c.won ? 4 : 0);
        ASSERT_EQ(saves.saves.size(), 1u);
        EXPECT_EQ(saves.saves.back().record, account.record()) << "the one save holds pool and streak";
    }
}

TEST_F(Settle, StreakOnlyFromTheLobby) {
    account.allinCounter = 5;
    settle(account, 10, kRed, outcome(false), false);
    EXPECT_EQ(account.allinCounter, 5);
    settle(account, 10, kRed, outcome(true), false);
    EXPECT_EQ(account.allinCounter, 5);
    account.allinCounter = -1;
    settle(account, 10, kRed, outcome(true), true);
    EXPECT_EQ(account.allinCounter, 0) << "counted from -1 when never held";
}

// No credits or pool move, yet the loss resets the streak from 7 to 0, and that alone has to reach
// the store.
TEST_F(Settle, StakeOfNothingStillSavesTheStreak) {
    account.allinCounter = 7;
    saves.saves.clear();
    EXPECT_EQ(settle(account, 0, kRed, outcome(false), true), 0);
    EXPECT_EQ(account.credits(), 10000);
    ASSERT_EQ(saves.saves.size(), 1u);
    EXPECT_EQ(saves.saves.back().record, "10000#20000#-1#0");
}

// The suit would add 30000 credits but only 1500 fit, so the pool pays 1500 and the win comes back
// as 1000 + 150 = 1150. Losing that next takes 11500 credits, just the stake and what was really
// added; a reported win of 4000 would have taken 40000.
TEST_F(Settle, BalanceAtItsCeilingKeepsTheStakeInsideTheCredits) {
    account.setCredits(2147483647 - 1500);
    account.maxWin = 1e12;
    const std::int64_t win = settle(account, 1000, suit(Spades), outcome(true), false);
    EXPECT_EQ(account.credits(), 2147483647);
    EXPECT_EQ(win, 1000 + 150) << "only what the credits took";
    EXPECT_DOUBLE_EQ(account.maxWin, 1e12 - 1500);
    settle(account, win, kRed, outcome(false), false);
    EXPECT_EQ(account.credits(), 2147483647 - 11500);
}

}  // namespace
}  // namespace vs
