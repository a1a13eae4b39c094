// Chosen outcomes of the side games: the gamble page shows the card the
// draws were worked out for, whatever the choice, and the card-pick bonus
// deals the chosen order.
#include "SideGamesFixture.h"
#include "support/ChosenDraws.h"

namespace vs::test {
namespace {

// Asks the chosen-draws helpers for the random values that lead to a wanted result, queues them,
// and lets the real page use them up. For the gamble, each parameter row pairs a choice with a
// card and a pool, and the page must show that card and pay accordingly. For the card bonus, a
// wanted order is turned into shuffle draws and compared with what the page deals. Requests that
// no draws can fulfil must come back as errors.
struct ChosenSuit {
    const char* name;
    int control;  // the choice's index
    int suit;     // the card wanted
    double pool;
};

class ChosenSuitTest : public SideGames, public ::testing::WithParamInterface<ChosenSuit> {};

TEST_P(ChosenSuitTest, TheChoiceShowsTheChosenCard) {
    const ChosenSuit& c = GetParam();
    // Set before the page opens and passed again to gambleDraws below. With two different pools
    // the draws would be worked out for another gamble than the one played.
    app.terminal().maxWin = c.pool;
    ASSERT_TRUE(app.click("allin_mc"));  // stake 1000
    ASSERT_TRUE(tickUntil([&] { return gamble().gameStatus() == GambleBonus::kWaiting; }));
    const auto choice = GambleBonus::choiceOf(c.control);
    ASSERT_TRUE(choice);
    // The stake is read from the open page, so the helper works with the amount really at risk.
    const chosen::Result r = chosen::gambleDraws(gamble().win, 10, c.pool, 95, *choice, c.suit);
    ASSERT_TRUE(r.ok()) << r.error;
    chosen::queue(r.draws, random());
    app.input(c.control);
    EXPECT_EQ(app.frame("card_mc"), 2 + c.suit);
    // A suit choice wins only on that suit, a colour choice on either suit of the colour. Red on
    // spades therefore expects a loss.
    const bool won = choice->isSuit() ? choice->suit == c.suit : choice->colour == gamble::colourOf(c.suit);
    // From the stake of 1000 a suit pays four times and a colour twice; a loss leaves 0.
    EXPECT_EQ(gamble().win, won ? (choice->isSuit() ? 4000 : 2000) : 0);
    // A draw left over would mean the page drew less than was worked out, and it would spoil the
    // next random result.
    EXPECT_EQ(random().left(), 0u) << "every chosen draw was made";
}

INSTANTIATE_TEST_SUITE_P(
    Cards, ChosenSuitTest,
    ::testing::Values(ChosenSuit{"RedOnHearts", GambleBonus::kRed, gamble::Hearts, 1e9},
                      ChosenSuit{"RedOnSpades", GambleBonus::kRed, gamble::Spades, 1e9},
                      ChosenSuit{"BlackOnClubs", GambleBonus::kBlack, gamble::Clubs, 1e9},
                      ChosenSuit{"HeartsOnHearts", GambleBonus::kHearts, gamble::Hearts, 1e9},
                      ChosenSuit{"SpadesOnDiamonds", GambleBonus::kSpades, gamble::Diamonds, 1e9},
                      ChosenSuit{"DiamondsOnClubs", GambleBonus::kDiamonds, gamble::Clubs, 1e9},
                      ChosenSuit{"RedBeyondThePoolOnClubs", GambleBonus::kRed, gamble::Clubs, 5000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChosenGambles, ACardTheRuleForbidsIsRefused) {
    // A choice carries either a colour or a suit, with kNone in the other place. Winning on hearts
    // would turn 1000 into 4000, a gain of 30000 credits against a pool of 20000, so hearts is
    // refused while the losing clubs can be shown.
    const gamble::Choice hearts{gamble::kNone, gamble::Hearts};
    EXPECT_FALSE(chosen::gambleDraws(1000, 10, 20000, 95, hearts, gamble::Hearts).ok()) << "beyond the pool";
    EXPECT_TRUE(chosen::gambleDraws(1000, 10, 20000, 95, hearts, gamble::Clubs).ok());
    EXPECT_FALSE(chosen::gambleDraws(0, 10, 20000, 95, {gamble::Red, gamble::kNone}, gamble::Diamonds).ok())
        << "a stake of nothing is lost";
    EXPECT_FALSE(chosen::gambleDraws(100, 10, 20000, 95, {gamble::kNone, gamble::Diamonds}, gamble::Spades).ok())
        << "a lost diamonds never shows spades";
}

TEST_F(SideGames, TheDealFollowsTheChosenOrder) {
    // One regular order and one irregular, so a slip that happens to suit a plain reversal still
    // shows up in the other.
    std::vector<int> reversed(cardsBonus::kCards);
    for (int i = 0; i < cardsBonus::kCards; ++i) reversed[i] = cardsBonus::kCards - 1 - i;
    const std::vector<int> mixed{7, 3, 12, 0, 15, 9, 1, 14, 4, 11, 6, 2, 13, 8, 5, 10};
    ASSERT_TRUE(app.click("button_bonus_mc"));
    for (const auto& order : {reversed, mixed}) {
        const chosen::Result r = chosen::shuffleDraws(order);
        ASSERT_TRUE(r.ok()) << r.error;
        chosen::queue(r.draws, random());
        ASSERT_TRUE(app.click("bronze_btn_mc"));
        // Checked straight after the click: the whole order is settled when the ticket is taken,
        // before the first card appears.
        EXPECT_EQ(cards().currentCardsWins, order);
        EXPECT_EQ(random().left(), 0u);
        // Lets the deal finish, then opens a new page, which is idle again and accepts the second
        // order's ticket.
        app.advance(17 * CardsBonus::showCardInterval);
        app.client().initCardsBonus();
    }
    // The 0 appears twice and 2 is missing, so no shuffle of three cards can give this order.
    EXPECT_FALSE(chosen::shuffleDraws({0, 0, 1}).ok());
}

}  // namespace
}  // namespace vs::test
