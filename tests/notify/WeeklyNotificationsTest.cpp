/*
 * Checks the arithmetic and the rules behind the two weekly bonuses. getNotificationTime gives the
 * seconds to the next weekday and hour in UTC, registerNotifications cancels what is scheduled and
 * then sets both bonuses from it, and notificationChips reads the amount back out of an event's
 * payload. A recording service stands in for the real one, so the tests can look at the calls in
 * order and make them fail.
 */
#include "app/WeeklyNotifications.h"

#include <gtest/gtest.h>

#include "platform/core/RecordingNotificationService.h"

namespace vs {
namespace {

// Weekdays count from Monday as 0, so 2 is Wednesday and 4 is Friday. From Friday 13:00 to
// Wednesday 10:00 are 4 days and 21 hours, 117 * 3600 = 421200. The result runs from 0, at the
// very second, to one second less than a week.
TEST(GetNotificationTime, SecondsUntilTheNextWeekdayAndHourInUtc) {
    struct Case {
        std::int64_t time;
        int weekDay, hours;
        std::int64_t expected;
    };
    const Case cases[] = {
        {1704272400, 2, 10, 3600},    // Wednesday 09:00 -> Wednesday 10:00
        {1704272400, 4, 12, 183600},  // -> Friday 12:00
        {1704276000, 2, 10, 0},       // that very moment
        {1704276001, 2, 10, 604799},  // one second after: next week
        {1704459600, 2, 10, 421200},  // Friday 13:00 -> next Wednesday
        {1704459600, 4, 12, 601200},  // -> next Friday, the hour has passed
        {0, 2, 10, 554400},           // Thursday 1970-01-01 00:00
        {0, 4, 12, 129600},
        {0, 3, 0, 0},                 // Thursday 00:00 itself
    };
    for (const Case& c : cases)
        EXPECT_EQ(getNotificationTime(c.time, c.weekDay, c.hours), c.expected) << c.time << " day " << c.weekDay;
    // The optional last argument is the minute: from 09:00 to 09:30 are 1800 seconds.
    EXPECT_EQ(getNotificationTime(1704272400, 2, 9, 30), 1800);
}

TEST(RegisterNotifications, CancelsAllThenSchedulesBothWeeklyBonuses) {
    RecordingNotificationService service;
    // The milliseconds are dropped before the delay is worked out; rounding them up to the next
    // second would give 3599 instead of 3600.
    ASSERT_TRUE(registerNotifications(service, 1704272400999LL));  // Wednesday 09:00:00.999
    using K = RecordingNotificationService::CallKind;
    const auto& calls = service.calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].kind, K::CancelAll);
    EXPECT_EQ(calls[1].kind, K::Schedule);
    EXPECT_EQ(calls[2].kind, K::Schedule);
    const LocalNotification& wed = calls[1].notification;
    const LocalNotification& fri = calls[2].notification;
    EXPECT_EQ(wed.id, 1101);
    EXPECT_EQ(wed.firstDelaySeconds, 3600);
    EXPECT_EQ(wed.payload, (std::map<std::string, std::string>{{"chips", "1000"}}));
    EXPECT_EQ(fri.id, 1102);
    EXPECT_EQ(fri.firstDelaySeconds, 183600);
    EXPECT_EQ(fri.payload, (std::map<std::string, std::string>{{"chips", "2000"}}));
    for (const LocalNotification* n : {&wed, &fri}) {
        EXPECT_EQ(n->repeatSeconds, 604800);
        EXPECT_EQ(n->title, "Bonus is ready!");
        EXPECT_EQ(n->text, "Click to get bonus");
        EXPECT_EQ(n->action, "OK");
        EXPECT_EQ(n->option, 1);
        EXPECT_EQ(n->sound, "empty.wav");
    }
}

TEST(RegisterNotifications, AnErrorOfTheServiceEndsTheOperationQuietly) {
    RecordingNotificationService failingCancel;
    failingCancel.failCancelAll = "service down";
    EXPECT_NO_THROW(EXPECT_FALSE(registerNotifications(failingCancel, 0)));
    // Once the cancel has failed nothing is scheduled, so the old and the new schedule cannot mix.
    EXPECT_EQ(failingCancel.calls().size(), 1u);

    RecordingNotificationService failingSchedule;
    failingSchedule.failSchedule = "denied";
    EXPECT_NO_THROW(EXPECT_FALSE(registerNotifications(failingSchedule, 0)));
    EXPECT_EQ(failingSchedule.calls().size(), 2u);  // stops at the first schedule
}

TEST(NotificationChips, OnlyANumberAboveZeroIsABonus) {
    struct Case {
        std::map<std::string, std::string> payload;
        std::optional<double> expected;
    };
    // The text has to be a number to its last character, so "12abc" fails despite its start. "nan"
    // and "inf" are listed because the usual C conversions accept them as numbers.
    const Case cases[] = {
        {{{"chips", "1000"}}, 1000.0}, {{{"chips", "2000"}, {"other", "x"}}, 2000.0},
        {{}, std::nullopt},            {{{"chip", "1000"}}, std::nullopt},
        {{{"chips", ""}}, std::nullopt}, {{{"chips", "abc"}}, std::nullopt},
        {{{"chips", "12abc"}}, std::nullopt}, {{{"chips", "0"}}, std::nullopt},
        {{{"chips", "-5"}}, std::nullopt}, {{{"chips", "nan"}}, std::nullopt},
        {{{"chips", "inf"}}, std::nullopt},
    };
    for (const Case& c : cases) {
        NotificationEvent e;
        e.payload = c.payload;
        EXPECT_EQ(notificationChips(e), c.expected) << (c.payload.count("chips") ? c.payload.at("chips") : "-");
    }
}

}  // namespace
}  // namespace vs

namespace vs {
namespace {

// At the firing's own second getNotificationTime gives 0, and scheduling with that would fire the
// same bonus again at once. registerNotifications therefore uses a full week, 604800, while Friday
// 12:00 is 50 hours away, 180000 seconds.
TEST(RegisterNotifications, SchedulingAtTheFiringSecondItselfWaitsAWeek) {
    RecordingNotificationService service;
    registerNotifications(service, 1704276000500LL);  // Wednesday 10:00:00.5, as the event is handled
    EXPECT_EQ(service.scheduled().at(1101).firstDelaySeconds, 604800);
    EXPECT_EQ(service.scheduled().at(1102).firstDelaySeconds, 180000);
}

}  // namespace
}  // namespace vs
