// The weekly notifications over a folder kept by flushes (the browser's):
// every change of the file is flushed, and a firing while the app runs is
// also handed to the system's notifications with its title and text.
#include "platform/notify/KeptNotifications.h"

#include <gtest/gtest.h>

#include "app/WeeklyNotifications.h"
#include "platform/core/VirtualEventLoop.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

constexpr std::int64_t kWednesday0900 = 1704272400000LL;  // 2024-01-03 09:00 UTC
constexpr std::int64_t kHourMs = 3600000LL;

struct CountingSync : StoreSync {
    int flushes = 0;
    void load(Done done) override { done({}); }
    void flush(Done done) override {
        ++flushes;
        done({});
    }
};

TEST(KeptNotifications, EveryChangeIsFlushedAndAFiringIsShownByTheSystemToo) {
    test::TempFolder folder("vs-kept-notify-");
    VirtualEventLoop loop(kWednesday0900);
    FileNotificationService file(loop, folder.path() + "/notifications.txt");
    CountingSync sync;
    std::vector<LocalNotification> shown;
    KeptNotifications service(file, sync, [&](const LocalNotification& n) { shown.push_back(n); });
    std::vector<NotificationEvent> events;
    service.start([&](const NotificationEvent& e) { events.push_back(e); });
    const int afterStart = sync.flushes;
    EXPECT_GE(afterStart, 1);

    ASSERT_TRUE(registerNotifications(service, loop.nowMs()));
    const int afterSchedule = sync.flushes;
    EXPECT_GT(afterSchedule, afterStart) << "the schedule was not flushed";
    EXPECT_TRUE(shown.empty());

    loop.advance(kHourMs);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, NotificationEventKind::Received);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Bonus is ready!");
    EXPECT_FALSE(shown[0].text.empty());
    const int afterFiring = sync.flushes;
    EXPECT_GT(afterFiring, afterSchedule) << "the firing on record was not flushed";

    service.acknowledge(events[0].id, events[0].firedAtMs);
    EXPECT_GT(sync.flushes, afterFiring) << "the acknowledgement was not flushed";
    EXPECT_TRUE(file.firings().empty());
}

}  // namespace
}  // namespace vs
