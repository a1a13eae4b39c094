#include "client/SyncTimer.h"

#include <stdexcept>

#include "clock/ClockFixture.h"

namespace vs {
namespace {

using Answer = ScriptedAnswer;

class SyncTimerTest : public test::ClockFixture {
protected:
    // The first call in a test builds the clock and sends its first request; later calls return
    // the same object.
    SyncTimer& clock() { return SyncTimer::sharedInstance(); }
    // Starts the clock and delivers the first answer.
    SyncTimer& startWith(Answer a) {
        // Has to be scripted before clock(), which sends at once. The answer itself is delivered
        // by runPending.
        http.push(std::move(a));
        SyncTimer& c = clock();
        loop.runPending();
        return c;
    }
    // A 200 result for completing a held request by hand.
    HttpResult body(const std::string& b) {
        HttpResult r;
        r.ok = true;
        r.status = 200;
        r.body = b;
        return r;
    }
};

TEST_F(SyncTimerTest, AnswerThenFiveTicks) {
    int ticks = 0;
    SyncTimer& c = startWith(Answer::body("1700000000\n"));
    c.onTick = [&] { ++ticks; };
    EXPECT_EQ(c.time(), 1700000000);
    loop.advance(5000);
    EXPECT_EQ(c.time(), 1700000005);
    EXPECT_EQ(ticks, 5);
    ASSERT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(http.requests()[0], "http://time.test/");
}

// A page shows the time when the clock is set, not a tick later; a
// resynchronisation of a running clock sets nothing.
TEST_F(SyncTimerTest, SettingTheClockIsToldOnceAndIsNoTick) {
    int sets = 0, ticks = 0;
    http.push(Answer::body("1700000000"));
    SyncTimer& c = clock();
    c.onSet = [&] {
        ++sets;
        EXPECT_EQ(c.time(), 1700000000 + (sets == 1 ? 0 : 500)) << "told after the time is in";
    };
    c.onTick = [&] { ++ticks; };
    loop.runPending();
    EXPECT_EQ(sets, 1);
    EXPECT_EQ(ticks, 0);
    http.setFallback(Answer::body("1700000400"));
    loop.advance(SyncTimer::longSyncTimeoutDelay);
    EXPECT_EQ(sets, 1);
    http.setFallback(Answer::body("1700000500"));
    c.onActivate();
    loop.runPending();
    EXPECT_EQ(sets, 2);
    EXPECT_EQ(ticks, 300);
}

// The failed text goes into the log and time stays 0. The retry comes at exactly 20000 ms, not at
// 19999, and repeats at the same distance while answers stay unreadable.
TEST_F(SyncTimerTest, UnreadableAnswerIsLoggedAndRetriedAfterTwentySeconds) {
    http.setFallback(Answer::body("abc"));
    SyncTimer& c = clock();
    loop.runPending();
    EXPECT_TRUE(log.contains("Error while connecting time server: Incorrect time format: abc"));
    EXPECT_EQ(c.time(), 0);
    loop.advance(19999);
    EXPECT_EQ(http.requests().size(), 1u);
    loop.advance(1);
    EXPECT_EQ(http.requests().size(), 2u);
    loop.advance(20000);
    EXPECT_EQ(http.requests().size(), 3u);
}

TEST_F(SyncTimerTest, SuccessResyncsEveryFiveMinutesAndAFailureThenWaitsFiveMinutes) {
    SyncTimer& c = startWith(Answer::body("1700001000"));
    http.push(Answer::failure("Couldn't connect to server (7)"));
    http.setFallback(Answer::body("1700005000"));
    loop.advance(299999);
    EXPECT_EQ(http.requests().size(), 1u);
    EXPECT_EQ(c.time(), 1700001000 + 299);
    loop.advance(1);
    EXPECT_EQ(http.requests().size(), 2u);
    EXPECT_TRUE(log.contains("Error while connecting time server: Couldn't connect to server (7)"));
    EXPECT_EQ(c.time(), 1700001300);  // keeps running on its own count
    loop.advance(20000);
    EXPECT_EQ(http.requests().size(), 2u);  // no short retry while the clock runs
    loop.advance(280000);
    EXPECT_EQ(http.requests().size(), 3u);
    EXPECT_EQ(c.time(), 1700005001);  // the tick due at that moment follows the answer
}

TEST_F(SyncTimerTest, NoTickBeforeTheFirstSuccess) {
    int ticks = 0;
    http.setFallback(Answer::failure("down"));
    SyncTimer& c = clock();
    c.onTick = [&] { ++ticks; };
    loop.advance(60000);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(c.time(), 0);
    EXPECT_EQ(http.requests().size(), 4u);  // at 0, 20 s, 40 s, 60 s
}

TEST_F(SyncTimerTest, AnErrorInOnTickIsLoggedAndTheClockGoesOn) {
    SyncTimer& c = startWith(Answer::body("1700000100"));
    int ticks = 0;
    c.onTick = [&] {
        ++ticks;
        throw std::runtime_error("page broke");
    };
    loop.advance(3000);
    EXPECT_EQ(c.time(), 1700000103);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(log.contains("page broke"));
}

TEST_F(SyncTimerTest, ActivationDropsTheTimeAndSynchronisesAtOnce) {
    int ticks = 0;
    SyncTimer& c = startWith(Answer::body("1700000000"));
    c.onTick = [&] { ++ticks; };
    // Held, so the clock can be watched while its request is under way: time 0, no ticks and no
    // further synchronisation scheduled.
    http.push(Answer::hold());
    c.onActivate();
    EXPECT_EQ(c.time(), 0);
    EXPECT_EQ(http.requests().size(), 2u);
    EXPECT_FALSE(c.syncScheduled());
    loop.advance(10000);
    EXPECT_EQ(c.time(), 0);
    EXPECT_EQ(ticks, 0);
    // Answered at 10 s, so one second later the clock stands at the answer plus one tick.
    http.completeHeld(0, body("1700000500"));
    loop.advance(1000);
    EXPECT_EQ(c.time(), 1700000501);
    EXPECT_EQ(ticks, 1);
    // The five-minute sync from before the activation never comes; the next
    // one counts from the new answer.
    loop.advance(300000 - 11000);
    EXPECT_EQ(http.requests().size(), 2u);
    loop.advance(10000);
    EXPECT_EQ(http.requests().size(), 3u);
}

TEST_F(SyncTimerTest, AnAnswerToARequestSentBeforeAnActivationIsDropped) {
    http.push(Answer::hold());
    http.push(Answer::hold());
    SyncTimer& c = clock();
    c.onActivate();
    ASSERT_EQ(http.heldCount(), 2u);
    http.completeHeld(0, body("1700000999"));
    loop.runPending();
    EXPECT_EQ(c.time(), 0);
    EXPECT_FALSE(c.syncScheduled());
    http.completeHeld(1, body("1700000500"));
    loop.runPending();
    EXPECT_EQ(c.time(), 1700000500);
    EXPECT_TRUE(c.syncScheduled());
}

// Three requests fail, one from building and one from each activation, yet a single retry follows:
// the total after 20 s is 4, not 6.
TEST_F(SyncTimerTest, RepeatedActivationsLeaveOneScheduledSynchronisation) {
    http.setFallback(Answer::failure("down"));
    SyncTimer& c = clock();
    c.onActivate();
    c.onActivate();
    loop.runPending();
    EXPECT_EQ(http.requests().size(), 3u);
    loop.advance(20000);
    EXPECT_EQ(http.requests().size(), 4u);
}

TEST_F(SyncTimerTest, AnErrorWhileSendingIsAFailureWithItsText) {
    http.push(Answer::throwOnSend("bad address"));
    SyncTimer& c = clock();
    EXPECT_TRUE(log.contains("Error while connecting time server: bad address"));
    EXPECT_TRUE(c.syncScheduled());
    http.push(Answer::body("1700000042"));
    loop.advance(20000);
    EXPECT_EQ(c.time(), 1700000043);  // answered at 20 s, then that moment's tick
}

// An answer that reads as a time but makes no sense is a failure with the
// usual text and retry: one before the release of this build, one at the end
// of the 32-bit stamps, one that moves the clock more than a day from the last
// good answer counted on. Such an answer once restarted a free-ticket
// countdown, and the next good one made the ticket ready at once.
TEST_F(SyncTimerTest, AnAnswerThatMakesNoSenseIsAFailure) {
    const std::string release = std::to_string(SyncTimer::kEarliestTime);
    struct Case {
        const char* body;
        const char* failure;  // after "Error while connecting time server: Incorrect time: <body> "
    };
    const Case first[] = {
        {"0", "is before the release of this build"},
        {"1", "is before the release of this build"},
        {"1234567890", "is before the release of this build"},
        {"2147483647", "is beyond the range of the clock"},
    };
    for (const Case& c : first) {
        SCOPED_TRACE(c.body);
        SyncTimer::resetSharedInstance();
        log.lines.clear();
        SyncTimer& clk = startWith(Answer::body(c.body));
        EXPECT_EQ(clk.time(), 0);
        EXPECT_EQ(log.lines, (std::vector<std::string>{std::string("Error while connecting time server: Incorrect time: ") +
                                                       c.body + " " + c.failure}));
        EXPECT_EQ(clk.scheduledSyncDelay(), SyncTimer::shortSyncTimeoutDelay);
    }
    SyncTimer::resetSharedInstance();
    SyncTimer& clk = startWith(Answer::body(release));
    EXPECT_EQ(clk.time(), SyncTimer::kEarliestTime) << "the release day itself is a time";

    // While the clock runs: ten days ahead, then a day and a minute back, are
    // failures that keep the count; a move within a day is a time.
    SyncTimer::resetSharedInstance();
    log.lines.clear();
    const std::int64_t t0 = 1700000000, day = 86400;
    SyncTimer& c = startWith(Answer::body(std::to_string(t0)));
    http.push(Answer::body(std::to_string(t0 + 300 + 10 * day)));
    loop.advance(300000);
    EXPECT_EQ(c.time(), t0 + 300);
    EXPECT_TRUE(log.contains("Error while connecting time server: Incorrect time: " + std::to_string(t0 + 300 + 10 * day) +
                             " moves the clock ahead by more than a day from the last good answer"));
    EXPECT_EQ(c.scheduledSyncDelay(), SyncTimer::longSyncTimeoutDelay);
    http.push(Answer::body(std::to_string(t0 + 600 - day - 60)));
    loop.advance(300000);
    EXPECT_EQ(c.time(), t0 + 600);
    EXPECT_TRUE(log.contains("Error while connecting time server: Incorrect time: " + std::to_string(t0 + 600 - day - 60) +
                             " moves the clock back by more than a day from the last good answer"));
    http.push(Answer::body(std::to_string(t0 + 900 - day + 60)));
    loop.advance(300000);
    EXPECT_EQ(c.time(), t0 + 900 - day + 60 + 1);  // and that moment's tick

    // Two answers in a row that agree with each other stand: a clock set right.
    SyncTimer::resetSharedInstance();
    SyncTimer& moved = startWith(Answer::body(std::to_string(t0)));
    http.push(Answer::body(std::to_string(t0 + 300 + 10 * day)));
    http.push(Answer::body(std::to_string(t0 + 600 + 10 * day)));
    loop.advance(300000);
    EXPECT_EQ(moved.time(), t0 + 300);
    loop.advance(300000);
    EXPECT_EQ(moved.time(), t0 + 600 + 10 * day + 1);
}

// The status is checked before the body: 500 with a readable time still fails. 199 and 300 stand
// just outside the accepted range, and 204 passes the status check but fails on its empty body, so
// its message ends after the colon and space.
TEST_F(SyncTimerTest, OnlyA2xxAnswerCarriesTheTime) {
    struct Case {
        long status;
        const char* body;
        double time;             // the clock after the answer
        const char* failure;     // logged after "Error while connecting time server: "; none on success
    };
    const Case cases[] = {
        {200, "1700000000", 1700000000, nullptr},
        {201, "1700000000", 1700000000, nullptr},
        {299, "1700000000", 1700000000, nullptr},
        {204, "", 0, "Incorrect time format: "},
        {500, "1700000000", 0, "HTTP status 500"},
        {502, "502 Bad Gateway\n", 0, "HTTP status 502"},
        {302, "1700000000", 0, "HTTP status 302"},
        {404, "404 Not Found", 0, "HTTP status 404"},
        {199, "1700000000", 0, "HTTP status 199"},
        {300, "1700000000", 0, "HTTP status 300"},
    };
    for (const Case& c : cases) {
        // Each case needs a clock without a time. One still running from the case before would
        // keep its count and take the long delay after a failure.
        SyncTimer::resetSharedInstance();
        log.lines.clear();
        http.push(Answer::withStatus(c.status, c.body));
        SyncTimer& clk = clock();
        loop.runPending();
        SCOPED_TRACE(c.status);
        EXPECT_EQ(clk.time(), c.time);
        if (c.failure) {
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_EQ(log.lines[0], std::string("Error while connecting time server: ") + c.failure);
            EXPECT_EQ(clk.scheduledSyncDelay(), SyncTimer::shortSyncTimeoutDelay);
        } else {
            EXPECT_TRUE(log.lines.empty());
            EXPECT_EQ(clk.scheduledSyncDelay(), SyncTimer::longSyncTimeoutDelay);
        }
    }
}

// A gateway's error page once restarted a free-ticket countdown: its "502"
// was taken as the time.
TEST_F(SyncTimerTest, AnErrorPageWhileTheClockRunsKeepsItsCount) {
    SyncTimer& c = startWith(Answer::body("1700000000"));
    http.push(Answer::withStatus(502, "502 Bad Gateway\n"));
    http.setFallback(Answer::body("1700000600"));
    loop.advance(300000);
    EXPECT_EQ(http.requests().size(), 2u);
    EXPECT_TRUE(log.contains("Error while connecting time server: HTTP status 502"));
    EXPECT_EQ(c.time(), 1700000300);
    // A running clock does not fall back to the short retry after an error status.
    EXPECT_EQ(c.scheduledSyncDelay(), SyncTimer::longSyncTimeoutDelay);
    loop.advance(300000);
    // The answer due at 600 s sets 1700000600, and the tick of the same moment adds one.
    EXPECT_EQ(c.time(), 1700000601);
}

// A request that failed outright reports its error unchanged, without a status or format message
// in its place.
TEST(SyncTimerRead, AFailedRequestKeepsItsOwnText) {
    HttpResult r;
    r.error = "Timeout was reached (28)";
    const SyncTimer::Answer a = SyncTimer::readAnswer(r);
    EXPECT_FALSE(a.time.has_value());
    EXPECT_EQ(a.failure, "Timeout was reached (28)");
}

// Leading white space and a plus sign are accepted, and reading stops at the first character after
// the digits, so 12abc gives 12. 2147483647 is the highest time taken; one more, or a number of
// any greater length, gives no value instead of wrapping round. Minus zero counts as 0, other
// negatives are refused.
TEST(SyncTimerParse, AnswersAreReadAsWholeSecondsInThe32BitRange) {
    struct Case {
        const char* body;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"1700000000\n", 1700000000}, {"  \t\n42 seconds", 42}, {"+7", 7},     {"0", 0},
        {"-0", 0},                    {"2147483647", 2147483647}, {"12abc", 12}, {"abc", std::nullopt},
        {"", std::nullopt},           {"-5", std::nullopt},       {"- 5", std::nullopt},
        {"2147483648", std::nullopt}, {"99999999999999999999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(SyncTimer::parseTime(c.body), c.expected) << "body: " << c.body;
}

TEST_F(SyncTimerTest, NegativeAndOutOfRangeAnswersAreFormatErrors) {
    http.push(Answer::body("-5"));
    SyncTimer& c = clock();
    loop.runPending();
    EXPECT_TRUE(log.contains("Error while connecting time server: Incorrect time format: -5"));
    // Used by the retry at 20 s, since the first answer left the clock without a time.
    http.push(Answer::body("4294967296"));
    loop.advance(20000);
    EXPECT_TRUE(log.contains("Error while connecting time server: Incorrect time format: 4294967296"));
    EXPECT_EQ(c.time(), 0);
}

TEST_F(SyncTimerTest, BuildingAClockDirectlyFails) {
    try {
        SyncTimer direct;
        // Reached only if the constructor does not throw.
        FAIL() << "a second clock was built";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Incorrect singletone SyncTimer initializing");
    }
    EXPECT_TRUE(log.contains("Incorrect singletone SyncTimer initializing. Use sharedInstance."));
    // The failed construction must not leave itself behind as the shared clock.
    EXPECT_FALSE(SyncTimer::hasSharedInstance());
}

TEST_F(SyncTimerTest, ResetStopsTheOldClockAndItsLateAnswer) {
    http.push(Answer::body("1700000077", 500));
    clock();
    SyncTimer::resetSharedInstance();
    loop.advance(1000);  // the answer arrives for a clock that is gone
    http.push(Answer::body("1700000088"));
    SyncTimer& fresh = clock();
    loop.runPending();
    EXPECT_EQ(fresh.time(), 1700000088);
}

}  // namespace
}  // namespace vs
