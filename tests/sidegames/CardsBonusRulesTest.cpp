// The card-pick bonus's tables and prize rule, and the free-ticket rule that
// the lobby and the card page share.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "account/Terminal.h"
#include "lobby/CardsBonusTables.h"
#include "lobby/FreeTicket.h"

namespace vs {
namespace {

using namespace cardsBonus;

// Checks the bonus's fixed tables and its two pure rules without opening a page. The grid table
// and its inverse tie card positions to control indexes, and the button mask for dealt cards must
// agree with them. Prizes are worked out from a ticket and a value index. The free-ticket tests
// pass the time in as a number and share a record that counts its saves, so they can tell an
// update that repairs the stamp from one that only reads it.
TEST(CardsBonusTables, GridMapsAreInverseAndFollowTheBank) {
    std::vector<int> seen(kControlCount, 0);
    for (int p = 0; p < kCards; ++p) {
        const int index = cardsButtonsIndexes[p];
        ASSERT_GE(index, 0);
        ASSERT_LT(index, kControlCount);
        EXPECT_EQ(buttonsCardsIndexes[index], p) << "position " << p;
        ++seen[index];
    }
    for (int i = 0; i < kControlCount; ++i) {
        EXPECT_LE(seen[i], 1) << "index " << i << " stands for two cards";
        if (buttonsCardsIndexes[i] == -1) {
            EXPECT_EQ(seen[i], 0) << i;
        }
    }
    for (int none : {0, 2, 10, 12}) EXPECT_EQ(cardOfControl(none), -1) << none;
    for (int outside : {-1, 20, 1000}) EXPECT_EQ(cardOfControl(outside), -1) << outside;

    // Row r beside bank row r + 1: left button r + 3 outer, right buttons 1, 9, 8, 7.
    const int right[] = {1, 9, 8, 7};
    // Row 1, for example, holds the indexes 4, 14, 19 and 9 from left to right.
    for (int r = 0; r < 4; ++r) {
        EXPECT_EQ(cardsButtonsIndexes[r * 4 + 0], r + 3);
        EXPECT_EQ(cardsButtonsIndexes[r * 4 + 1], r + 13);
        EXPECT_EQ(cardsButtonsIndexes[r * 4 + 2], right[r] + 10);
        EXPECT_EQ(cardsButtonsIndexes[r * 4 + 3], right[r]);
    }
    // Every card index is on in the dealt mask; every index of no card off but back.
    for (int i = 0; i < kControlCount; ++i)
        EXPECT_EQ(maskOf(kCardsDealt)[i], cardOfControl(i) != -1 || i == kBackControl) << i;
}

// A sum takes no account of order; the prize cases below fix where 1000, 50 and 300 stand.
TEST(CardsBonusTables, CardValues) {
    EXPECT_EQ(std::accumulate(cardsWins.begin(), cardsWins.end(), 0), 3450);
}

// Ticket 0 is the free one: it pays the bare value and its text has no product. Tickets 1, 2 and 3
// multiply by 25, 50 and 150.
TEST(CardsBonusTables, PrizeAndMessageByTicket) {
    struct Case {
        int ticket, valueIndex, prize;
        const char* text;
    };
    // value index 0 is 1000, 1 is 50, 5 is 300
    for (const Case& c : {Case{3, 0, 150000, "1000 x 150 = 150000"}, Case{0, 1, 50, "50"},
                          Case{1, 5, 7500, "300 x 25 = 7500"}, Case{2, 1, 2500, "50 x 50 = 2500"},
                          Case{0, 0, 1000, "1000"}}) {
        EXPECT_EQ(prizeOf(c.ticket, c.valueIndex), c.prize) << c.text;
        EXPECT_EQ(prizeText(c.ticket, c.valueIndex), c.text);
    }
}

class FreeTicketRule : public ::testing::Test {
protected:
    // Declared before the record, whose callback raises it, so it is already set while the record
    // is built.
    int saves = 0;
    CardsBonusProperties record{[this] { ++saves; }, "-1"};
    static constexpr std::int64_t kInterval = 14400;
    std::int64_t at(std::int64_t t) { return freeTicket::update(record, t, kInterval); }
};

// Time 0 means the clock is not known and must leave the record alone. The first real time is
// stamped and saved once, and that call still reports no time; a second later 1000 + 14400 - 1001
// = 14399 s remain, with no further save.
TEST_F(FreeTicketRule, FirstSynchronisedTickStampsAFreshInstall) {
    EXPECT_EQ(at(0), freeTicket::kNoServerTime);
    EXPECT_EQ(record.lastFreeTicketTime(), -1) << "no clock, no stamp";
    EXPECT_EQ(saves, 0);
    EXPECT_EQ(at(1000), freeTicket::kNoServerTime) << "stamped just now";
    EXPECT_EQ(record.lastFreeTicketTime(), 1000);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(at(1001), 14399);
    EXPECT_EQ(saves, 1);
}

// The interval's last second still waits and the next one is ready. A ready ticket keeps its old
// stamp, so it stays ready until it is used.
TEST_F(FreeTicketRule, CountdownEndsExactlyAtTheInterval) {
    record.setLastFreeTicketTime(5000);
    EXPECT_EQ(at(5000 + 14399), 1);
    EXPECT_EQ(at(5000 + 14400), freeTicket::kReady);
    EXPECT_EQ(at(5000 + 99999), freeTicket::kReady);
    EXPECT_EQ(record.lastFreeTicketTime(), 5000);
}

// A stamp of 9000 at time 8000 would mean a wait of 15400 s, longer than the interval, so it is
// moved back to 8000. A stamp of 0 is repaired too, but only once a time is known.
TEST_F(FreeTicketRule, StampInTheFutureOrZeroIsRepaired) {
    record.setLastFreeTicketTime(9000);
    EXPECT_EQ(at(8000), freeTicket::kNoServerTime);
    EXPECT_EQ(record.lastFreeTicketTime(), 8000);
    // A free pick while the clock was lost stores 0; the next synchronised tick restarts the countdown.
    record.setLastFreeTicketTime(0);
    EXPECT_EQ(at(0), freeTicket::kNoServerTime);
    EXPECT_EQ(record.lastFreeTicketTime(), 0);
    EXPECT_EQ(at(8100), freeTicket::kNoServerTime);
    EXPECT_EQ(record.lastFreeTicketTime(), 8100);
    EXPECT_EQ(at(8101), 14399);
}

// Peeking shows what the rule would, with the stamp and the store untouched.
TEST_F(FreeTicketRule, PeekShowsTheStateAndRepairsNothing) {
    struct Case {
        std::int64_t stamp, t, shown;
    };
    // The first three stamps, unset, in the future and zero, are the ones an update would rewrite;
    // the fourth has a good stamp but no clock.
    for (const Case c : {Case{-1, 1000, freeTicket::kNoServerTime}, Case{9000, 8000, freeTicket::kNoServerTime},
                         Case{0, 8000, freeTicket::kNoServerTime}, Case{5000, 0, freeTicket::kNoServerTime},
                         Case{5000, 5001, 14399}, Case{5000, 5000 + 14400, freeTicket::kReady}}) {
        record.setLastFreeTicketTime(c.stamp);
        // Read after the setter, so a save made by setting the stamp is not held against peek.
        const int before = saves;
        EXPECT_EQ(freeTicket::peek(record, c.t, kInterval), c.shown) << c.stamp << " at " << c.t;
        EXPECT_EQ(record.lastFreeTicketTime(), c.stamp);
        EXPECT_EQ(saves, before);
    }
}

}  // namespace
}  // namespace vs
