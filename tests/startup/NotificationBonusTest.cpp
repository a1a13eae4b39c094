// The weekly bonus arriving before the frame exists (held, granted once after
// start-up) and while the app runs (granted at once).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "account/Terminal.h"
#include "platform/sqlite/SqliteStore.h"
#include "support/TempFolder.h"
#include "support/AppHarness.h"
#include "support/RecordedSaves.h"

namespace vs {
namespace {

using test::AppHarness;
using test::AppOptions;
using Kind = RecordingNotificationService::CallKind;

// Lets a Terminal with no stored record write its own record, so these tests need not spell out
// the format of terminal_data to begin with a chosen balance.
std::string recordWithCredits(int credits) {
    test::RecordedSaves saves;
    Terminal t(std::nullopt, saves, test::testStartupDraws());
    t.setCredits(credits);
    return t.record();
}

// The "1101" marker stands for an earlier run that already scheduled, so start-up makes no
// Schedule calls of its own and those a test counts come from the events it fires. With start off,
// a test can fire events between build() and waitStarted(), while no frame exists yet.
AppOptions beforeStart(int credits) {
    AppOptions o;
    o.store = AppOptions::Store::Memory;
    o.stored = {{"notifications_data", "1101"}, {"terminal_data", recordWithCredits(credits)}};
    o.start = false;
    return o;
}

// Adds each comparison as 0 or 1, so cancels and other recorded calls don't count. One full
// rescheduling gives 2, for ids 1101 and 1102.
int schedules(const RecordingNotificationService& n) {
    int count = 0;
    for (const auto& c : n.calls()) count += c.kind == Kind::Schedule;
    return count;
}

// The event comes after build() but before the frame, so the grant has to be held while the
// rescheduling is not. A chip is worth 10 credits and the balance shows tenths: 5000 + 2000 * 10 =
// 25000, shown as 2500.00.
TEST(NotificationBonus, OpenedFromFridayNotificationGrantsAfterStartUp) {
    AppHarness app(beforeStart(5000));
    app.build();
    app.notifications.fire(NotificationEventKind::Opened, 1102, {{"chips", "2000"}});
    EXPECT_TRUE(app.app().startedByNotification());
    EXPECT_EQ(schedules(app.notifications), 2) << "scheduled anew from the event at once";
    // Clears the two schedules made on arrival, so the checks below see only what the grant after
    // start-up causes.
    app.notifications.clearCalls();

    app.waitStarted();
    EXPECT_EQ(app.terminal().credits(), 25000);
    EXPECT_TRUE(app.visible("message_box_mc"));
    EXPECT_EQ(app.text("message_txt"), "2000 BONUS CREDITS ADDED");
    EXPECT_EQ(app.text("balance_txt"), "2500.00");
    EXPECT_EQ(app.stored("terminal_data"), app.terminal().record());
    ASSERT_FALSE(app.notifications.calls().empty());
    // The old schedule must be cancelled before the new one is made; the other way round, the
    // cancel would take the new entries with it.
    EXPECT_EQ(app.notifications.calls().front().kind, Kind::CancelAll);
    EXPECT_EQ(schedules(app.notifications), 2);

    // The message box stays for 3000 ms: still there at 2999, gone one later. The further minute
    // shows that no second grant follows from the same event.
    app.advance(2999);
    EXPECT_TRUE(app.visible("message_box_mc"));
    app.advance(1);
    EXPECT_FALSE(app.visible("message_box_mc"));
    app.advance(60000);
    EXPECT_EQ(app.terminal().credits(), 25000) << "granted once";
}

// Only one event is held until the frame exists, and a later one takes its place whatever its
// kind. So 10000 + 20000 = 30000 is expected, not the 40000 that both bonuses would give.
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
    // Puts a counter in place of the game's own redraw callback, to show that a grant during a
    // game asks for exactly one redraw of the credits.
    int redraws = 0;
    app.client().showCredits = [&] { ++redraws; };
    app.notifications.clearCalls();

    // Nothing advances the clock between this event and the checks, so the grant, the redraw, the
    // message and the rescheduling must all happen inside the fire() call.
    app.notifications.fire(NotificationEventKind::Received, 1101, {{"chips", "1000"}});
    EXPECT_EQ(app.terminal().credits(), 15000);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(app.text("message_txt"), "1000 BONUS CREDITS ADDED");
    EXPECT_TRUE(app.visible("message_box_mc"));
    EXPECT_EQ(schedules(app.notifications), 2);
}

// Rescheduling does not depend on a valid amount. The four payloads have chips missing, not a
// number, zero and negative; each still makes two Schedule calls, hence 8, while the credits stay
// at 5000.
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

// Builds an event with a firing time. Id and time together tell one firing from another, which is
// what the stored grants and the acknowledgements go by, since the same id comes round again.
NotificationEvent firing(int id, int chips, std::int64_t atMs) {
    NotificationEvent e;
    e.id = id;
    e.payload = {{"chips", std::to_string(chips)}};
    e.firedAtMs = atMs;
    return e;
}

// Missed firings are handed out one by one, a fixed spacing apart, so that each message can be
// read. The balance goes 10000, 20000, 40000.
TEST(NotificationBonus, MissedWhileClosedAreEachGrantedOnceInTheOrderTheyFired) {
    AppHarness app(beforeStart(10000));
    app.notifications.missed = {firing(1101, 1000, 1699000000000), firing(1102, 2000, 1699100000000)};
    app.start();
    app.advance(1);
    EXPECT_EQ(app.terminal().credits(), 20000) << "the older one first";
    EXPECT_EQ(app.text("message_txt"), "1000 BONUS CREDITS ADDED");
    // With the 1 ms already advanced this reaches one short of the spacing, so the second bonus
    // must still be waiting; the next single millisecond brings it.
    app.advance(VarentoSlotsAndroid::MISSED_NOTIFICATION_SPACING_MS - 2);
    EXPECT_EQ(app.terminal().credits(), 20000) << "one at a time, each message read";
    app.advance(1);
    EXPECT_EQ(app.terminal().credits(), 40000);
    EXPECT_EQ(app.text("message_txt"), "2000 BONUS CREDITS ADDED");
    app.advance(60000);
    EXPECT_EQ(app.terminal().credits(), 40000);
    // Lets pending completions run first, because a firing is acknowledged only once the save
    // holding its grant has completed.
    app.loop.runPending();
    EXPECT_EQ(app.notifications.acknowledged,
              (std::vector<std::pair<int, std::int64_t>>{{1101, 1699000000000}, {1102, 1699100000000}}));
    // The row keeps a firing time for each id as id=time, joined by semicolons.
    EXPECT_EQ(app.stored("notifications_granted"), "1101=1699000000000;1102=1699100000000");
}

// Three firings end without a grant of their own or with one, and all three are acknowledged, so
// the service need not raise them again. Only the last 1102 pays: 10000 + 20000 = 30000.
TEST(NotificationBonus, AFiringRaisedAgainIsNotGrantedTwiceAndTheReplacedOneIsSettled) {
    AppOptions o = beforeStart(10000);
    o.stored["notifications_granted"] = "1101=1699000000000";
    AppHarness app(o);
    app.notifications.missed = {firing(1101, 1000, 1699000000000)};
    app.build();
    // Two before start-up: only the later is granted, the earlier is settled.
    app.notifications.fire(firing(1102, 2000, 1699100000000));
    // Takes the place of the 1102 firing held just above. The replaced one is acknowledged first,
    // then this one, and last the missed 1101, whose time equals its stored grant.
    app.notifications.fire(firing(1102, 2000, 1699200000000));
    app.waitStarted();
    app.advance(1);
    EXPECT_EQ(app.terminal().credits(), 30000) << "the repeat of a granted firing grants nothing";
    app.loop.runPending();
    EXPECT_EQ(app.notifications.acknowledged,
              (std::vector<std::pair<int, std::int64_t>>{{1102, 1699100000000}, {1102, 1699200000000},
                                                        {1101, 1699000000000}}));
}

// A stored grant far ahead of the clock would refuse every weekly bonus up to
// it: it reads as damaged, is kept aside, and the bonus is granted.
TEST(NotificationBonus, AGrantStoredFarInTheFutureIsKeptAsideAndRefusesNothing) {
    AppOptions o = beforeStart(10000);
    const std::int64_t now = o.wallClockMs;
    // 400 days ahead of the harness clock. The LL suffix matters: the product is 34,560,000,000
    // ms, which does not fit a 32-bit int.
    o.stored["notifications_granted"] = "1101=" + std::to_string(now + 400LL * 24 * 3600 * 1000);
    AppHarness app(o);
    app.notifications.missed = {firing(1101, 1000, now - 1000)};
    app.build();
    app.waitStarted();
    app.advance(1);
    EXPECT_EQ(app.terminal().credits(), 20000);
    // The name of the kept copy has a further part after the prefix, so the rows are searched by
    // prefix and by the unchanged old value.
    bool keptAside = false;
    for (const auto& [name, value] : app.memoryStore->rows)
        keptAside |= name.starts_with("notifications_granted.damaged-") && value == o.stored["notifications_granted"];
    EXPECT_TRUE(keptAside);
    // The live row is begun afresh with the new grant only; nothing of the far-off time may remain
    // in it.
    EXPECT_EQ(app.memoryStore->rows.at("notifications_granted"), "1101=" + std::to_string(now - 1000));

    // A grant a little ahead (a clock set back by an hour) still holds.
    AppOptions near = beforeStart(10000);
    // One hour ahead is still believed, so the firing at now - 1000 lies before the stored grant
    // and is refused: the balance stays at 10000.
    near.stored["notifications_granted"] = "1101=" + std::to_string(now + 3600 * 1000);
    AppHarness again(near);
    again.notifications.missed = {firing(1101, 1000, now - 1000)};
    again.build();
    again.waitStarted();
    again.advance(1);
    EXPECT_EQ(again.terminal().credits(), 10000) << "a firing at or before a grant is not granted again";
}

// Passes every statement to SQLite but drops the completions of saves, as a
// process killed after the commit and before it heard of it would.
class DeafStore : public SqliteStore {
public:
    using SqliteStore::SqliteStore;
    // The batch is written as usual, but with an empty Done in place of the caller's, so the app
    // never learns that its save was committed.
    void writeRows(StoreBatch batch, Done) override { SqliteStore::writeRows(std::move(batch), {}); }
};

// Three runs share one folder and one notifications file. The grant is stored together with the
// credits, so the stored row has to stop a second payment when the service raises an
// unacknowledged firing again.
TEST(NotificationBonus, AKillBetweenAGrantAndItsAcknowledgementGrantsNothingTwice) {
    test::TempFolder folder("vs-missed-");
    const std::string& dir = folder.path();
    const std::string file = dir + "/notifications.txt";
    // The service's file as it is read at start: a header line, then one tab-separated line for
    // each firing with id, time and payload.
    std::ofstream(file) << "varento-notifications 2\nfired\t1101\t1699000000000\tchips=1000\n"
                           "fired\t1102\t1699100000000\tchips=2000\n";
    AppOptions first;
    first.store = AppOptions::Store::Custom;
    first.customStore = [](EventLoop& loop) { return std::make_unique<DeafStore>(loop); };
    first.dataDir = dir;
    first.notificationsFile = file;
    first.stored = {{"notifications_data", "1101"}, {"terminal_data", "10000#20000#-1#-1"}};
    {
        AppHarness app(first);
        // One millisecond is enough for the first missed firing only: 10000 + 10000 = 20000. The
        // second is still waiting for its spacing when the app goes away.
        app.advance(1);
        EXPECT_EQ(app.terminal().credits(), 20000);
    }  // "killed": the grant is stored, the service never heard it was
    // No rows are given here, so the account and the grants come from the database the first run
    // left, now through a store that does report its saves.
    AppOptions second;
    second.dataDir = dir;
    second.notificationsFile = file;
    {
        AppHarness app(second);
        // Leaves time for both firings, as the unacknowledged 1101 is raised again beside 1102.
        // Only 1102 pays: 20000 + 20000 = 40000, where a repeated 1101 would make it 50000.
        app.advance(1 + 2 * VarentoSlotsAndroid::MISSED_NOTIFICATION_SPACING_MS);
        EXPECT_EQ(app.terminal().credits(), 40000) << "1000 once and 2000 once";
        // The condition never holds, so this simply keeps the loop running for the whole wait,
        // giving saves and acknowledgements time to land before the app is destroyed.
        app.waitUntil([] { return false; }, 200);
    }
    // A further run over the same folder and file must find nothing left to pay.
    AppOptions third = second;
    AppHarness app(third);
    app.advance(10000);
    EXPECT_EQ(app.terminal().credits(), 40000);
}

}  // namespace
}  // namespace vs
