// The weekly bonus arriving before the frame exists (held, granted once after
// start-up) and while the app runs (granted at once).
#include <gtest/gtest.h>

#include "account/Terminal.h"
#include "support/AppHarness.h"

namespace vs {
namespace {

using test::AppHarness;
using test::AppOptions;
using Kind = RecordingNotificationService::CallKind;

std::string recordWithCredits(int credits) {
    Terminal t(std::nullopt, [](const AccountSave&) {});
    t.setCredits(credits);
    return t.record();
}

AppOptions beforeStart(int credits) {
    AppOptions o;
    o.store = AppOptions::Store::Memory;
    o.stored = {{"notifications_data", "1101"}, {"terminal_data", recordWithCredits(credits)}};
    o.start = false;
    return o;
}

int schedules(const RecordingNotificationService& n) {
    int count = 0;
    for (const auto& c : n.calls()) count += c.kind == Kind::Schedule;
    return count;
}

TEST(NotificationBonus, OpenedFromFridayNotificationGrantsAfterStartUp) {
    AppHarness app(beforeStart(5000));
    app.build();
    app.notifications.fire(NotificationEventKind::Opened, 1102, {{"chips", "2000"}});
    EXPECT_TRUE(app.app().startedByNotification());
    EXPECT_EQ(schedules(app.notifications), 2) << "scheduled anew from the event at once";
    app.notifications.clearCalls();

    app.waitStarted();
    EXPECT_EQ(app.terminal().credits(), 25000);
    EXPECT_TRUE(app.visible("message_box_mc"));
    EXPECT_EQ(app.text("message_txt"), "2000 BONUS CREDITS ADDED");
    EXPECT_EQ(app.text("balance_txt"), "2500.00");
    EXPECT_EQ(app.stored("terminal_data"), app.terminal().record());
    ASSERT_FALSE(app.notifications.calls().empty());
    EXPECT_EQ(app.notifications.calls().front().kind, Kind::CancelAll);
    EXPECT_EQ(schedules(app.notifications), 2);

    app.advance(2999);
    EXPECT_TRUE(app.visible("message_box_mc"));
    app.advance(1);
    EXPECT_FALSE(app.visible("message_box_mc"));
    app.advance(60000);
    EXPECT_EQ(app.terminal().credits(), 25000) << "granted once";
}

TEST(NotificationBonus, TwoBeforeStartUpGrantOnlyTheLater) {
    AppHarness app(beforeStart(10000));
    app.build();
    app.notifications.fire(NotificationEventKind::Opened, 1101, {{"chips", "1000"}});
    app.notifications.fire(NotificationEventKind::Received, 1102, {{"chips", "2000"}});
    app.waitStarted();
    EXPECT_EQ(app.terminal().credits(), 30000);
    EXPECT_EQ(app.text("message_txt"), "2000 BONUS CREDITS ADDED");
}

TEST(NotificationBonus, ArrivingInAGameIsGrantedAtOnceOverTheGame) {
    AppHarness app(beforeStart(5000));
    app.start();
    app.client().initGame(1);
    int redraws = 0;
    app.client().showCredits = [&] { ++redraws; };
    app.notifications.clearCalls();

    app.notifications.fire(NotificationEventKind::Received, 1101, {{"chips", "1000"}});
    EXPECT_EQ(app.terminal().credits(), 15000);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(app.text("message_txt"), "1000 BONUS CREDITS ADDED");
    EXPECT_TRUE(app.visible("message_box_mc"));
    EXPECT_EQ(schedules(app.notifications), 2);
}

TEST(NotificationBonus, PayloadWithoutChipsGrantsNothingButReschedules) {
    AppHarness app(beforeStart(5000));
    app.start();
    app.notifications.clearCalls();
    for (const std::map<std::string, std::string>& payload :
         std::vector<std::map<std::string, std::string>>{{}, {{"chips", "lots"}}, {{"chips", "0"}}, {{"chips", "-5"}}}) {
        app.notifications.fire(NotificationEventKind::Received, 1101, payload);
    }
    EXPECT_EQ(app.terminal().credits(), 5000);
    EXPECT_FALSE(app.visible("message_box_mc"));
    EXPECT_EQ(schedules(app.notifications), 8);
}

}  // namespace
}  // namespace vs
