/*
 * Checks that a schedule of weekly notifications kept in a text file survives restarts, missed
 * firings and damage. A service reads the file when it is constructed and writes changes back at
 * once, so a second service on the same path stands for the next run of the app. Time comes from a
 * virtual loop, which the tests set and advance by hand. A firing goes to the handler given to
 * start, either as it falls due or, if missed while closed, when deliverNextMissed asks for it,
 * and it stays on record until acknowledged. The remaining tests put damaged, foreign or
 * unwritable things at the schedule's path and look at what is kept, logged and scheduled.
 */
#include "platform/notify/FileNotificationService.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/WeeklyNotifications.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/os/FileAside.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kWednesday0900 = 1704272400000LL;  // 2024-01-03 09:00 UTC
constexpr std::int64_t kWeekMs = 604800000LL;
constexpr std::int64_t kHourMs = 3600000LL;

class FileNotifications : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name together give each test a folder of its own, even
        // when tests run in parallel.
        dir = fs::temp_directory_path() / ("vs-notify-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is removed but not made: the service has to create it when it first writes,
        // and tests that plant files make it themselves.
        fs::remove_all(dir);
        path = (dir / "notifications.txt").string();
    }
    void TearDown() override { fs::remove_all(dir); }

    // Starts a service (a new "run of the app") on a loop at wallMs.
    struct Run {
        // Constructing the service already loads the file, so a Run that is never started still
        // shows the stored entries.
        Run(const std::string& path, std::int64_t wallMs) : loop(wallMs), service(loop, path) {}
        void start() {
            // The handler holds this Run's address, so a started Run must stay where it is.
            service.start([this](const NotificationEvent& e) { events.push_back(e); });
        }
        // Declared before the service, which takes the loop in its constructor; members are built
        // in this order and destroyed in reverse.
        VirtualEventLoop loop;
        FileNotificationService service;
        std::vector<NotificationEvent> events;
    };

    std::string fileText() const {
        std::ifstream in(path);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    fs::path dir;
    std::string path;
};

TEST_F(FileNotifications, TheScheduleOutlivesTheProcess) {
    {
        Run run(path, kWednesday0900);
        run.start();
        ASSERT_TRUE(registerNotifications(run.service, run.loop.nowMs()));
    }
    for (const auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename(), "notifications.txt") << "left beside the schedule";
    // Opened a minute later, yet the due times below are unchanged: the file stores absolute
    // times, not delays.
    Run next(path, kWednesday0900 + 60000);
    ASSERT_EQ(next.service.entries().size(), 2u);
    const auto& wed = next.service.entries()[0];
    EXPECT_EQ(wed.notification.id, 1101);
    EXPECT_EQ(wed.nextFireMs, kWednesday0900 + kHourMs);
    // Seconds here, while the due times are in milliseconds: 604800 s is the same week as kWeekMs.
    EXPECT_EQ(wed.notification.repeatSeconds, 604800);
    EXPECT_EQ(wed.notification.title, "Bonus is ready!");
    EXPECT_EQ(wed.notification.sound, "empty.wav");
    EXPECT_EQ(wed.notification.payload.at("chips"), "1000");
    // 183600000 ms are 51 hours: from Wednesday 09:00 to Friday 12:00 UTC.
    EXPECT_EQ(next.service.entries()[1].nextFireMs, kWednesday0900 + 183600000LL);
    next.service.cancelAll();
    // Reads the file while the service that cancelled is still alive, so the empty schedule must
    // already have been written.
    Run third(path, kWednesday0900);
    EXPECT_TRUE(third.service.entries().empty());
}

TEST_F(FileNotifications, ADueFiringWhileRunningIsReceivedThenRepeatsAWeekLater) {
    Run run(path, kWednesday0900);
    run.start();
    registerNotifications(run.service, run.loop.nowMs());
    // Stops one second short of the due time, so that the next step pins the firing to its exact
    // moment.
    run.loop.advance(kHourMs - 1000);
    EXPECT_TRUE(run.events.empty());
    run.loop.advance(1000);
    ASSERT_EQ(run.events.size(), 1u);
    EXPECT_EQ(run.events[0].kind, NotificationEventKind::Received);
    EXPECT_EQ(run.events[0].id, 1101);
    EXPECT_EQ(notificationChips(run.events[0]), 1000.0);
    // One week after the time it was due: 1704276000000 + 604800000 = 1704880800000.
    EXPECT_EQ(run.service.entries()[0].nextFireMs, kWednesday0900 + kHourMs + kWeekMs);
    // Saved at once: the schedule moves on, and the firing stays on record
    // until the app acknowledges it, so a process end now raises it again.
    Run after(path, kWednesday0900 + kHourMs + 1);
    EXPECT_EQ(after.service.entries()[0].nextFireMs, kWednesday0900 + kHourMs + kWeekMs);
    ASSERT_EQ(after.service.firings().size(), 1u);
    EXPECT_EQ(after.service.firings()[0].firedAtMs, kWednesday0900 + kHourMs);
}

TEST_F(FileNotifications, AHandlerThatSchedulesAnewIsSafe) {
    Run run(path, kWednesday0900);
    int received = 0;
    // Registering replaces the entries while one of them is being delivered, so the service must
    // not rely on its old entry once the handler returns.
    run.service.start([&](const NotificationEvent&) {
        ++received;
        registerNotifications(run.service, run.loop.nowMs());
    });
    registerNotifications(run.service, run.loop.nowMs());
    // The five extra seconds give a wrongly repeated firing time to show itself.
    run.loop.advance(kHourMs + 5000);
    EXPECT_EQ(received, 1);  // scheduling anew at the firing's own second must not fire it again
    // Still two: registering again replaces the schedule instead of adding to it.
    ASSERT_EQ(run.service.entries().size(), 2u);
    EXPECT_EQ(run.service.entries()[0].nextFireMs, kWednesday0900 + kHourMs + kWeekMs);
    EXPECT_EQ(run.service.entries()[1].nextFireMs, kWednesday0900 + 183600000LL);
}

TEST_F(FileNotifications, FiringsMissedWhileClosedWaitForTheAppAndComeOneAtATimeOldestFirst) {
    {
        Run run(path, kWednesday0900);
        // Registering needs no start: the schedule is stored although no handler is set.
        registerNotifications(run.service, run.loop.nowMs());
    }
    // Two weeks and a day later: 1101 fell due three times, 1102 twice; the
    // latest of each is raised, the Friday one first since it fell due first.
    const std::int64_t later = kWednesday0900 + 2 * kWeekMs + 24 * kHourMs;
    // With the start on 3 January, later is Thursday the 18th, 09:00. The Friday notification was
    // due on the 5th and 12th, the Wednesday one on the 3rd, 10th and 17th, so the latest are the
    // 12th at 12:00 and the 17th at 10:00.
    const std::int64_t friday = kWednesday0900 + 183600000LL + kWeekMs;
    const std::int64_t wednesday = kWednesday0900 + kHourMs + 2 * kWeekMs;
    {
        Run run(path, later);
        run.start();
        run.loop.runPending();
        EXPECT_TRUE(run.events.empty()) << "nothing before the app asks";
        // The next firings keep their weekday and hour.
        EXPECT_EQ(run.service.entries()[0].nextFireMs, kWednesday0900 + kHourMs + 3 * kWeekMs);
        // Friday the 19th at 12:00, the first Friday firing after the reopening.
        EXPECT_EQ(run.service.entries()[1].nextFireMs, kWednesday0900 + 183600000LL + 2 * kWeekMs);

        ASSERT_TRUE(run.service.deliverNextMissed());
        // The loop is run after each request, so that a delivery queued on it arrives before the
        // events are counted.
        run.loop.runPending();
        ASSERT_EQ(run.events.size(), 1u);
        // A firing missed while closed comes as Opened; one that falls due during a run comes as
        // Received.
        EXPECT_EQ(run.events[0].kind, NotificationEventKind::Opened);
        EXPECT_EQ(run.events[0].id, 1102);
        EXPECT_EQ(run.events[0].firedAtMs, friday);
        EXPECT_EQ(notificationChips(run.events[0]), 2000.0);
        // The firing time is needed beside the id, since the same id fires again every week.
        run.service.acknowledge(1102, friday);
        ASSERT_TRUE(run.service.deliverNextMissed());
        run.loop.runPending();
        ASSERT_EQ(run.events.size(), 2u);
        EXPECT_EQ(run.events[1].id, 1101);
        EXPECT_EQ(run.events[1].firedAtMs, wednesday);
        // The Wednesday firing is not acknowledged yet, but it has been delivered in this run, so
        // it waits for the next.
        EXPECT_FALSE(run.service.deliverNextMissed()) << "each once a run";
        run.service.cancelAll();  // as the app schedules anew: the record stays
        registerNotifications(run.service, run.loop.nowMs());
    }
    // Killed before the Wednesday one was acknowledged: it comes again, alone.
    Run again(path, later + 60000);
    again.start();
    ASSERT_TRUE(again.service.deliverNextMissed());
    again.loop.runPending();
    // Only one event: the acknowledgement of the Friday firing was stored and holds across runs.
    ASSERT_EQ(again.events.size(), 1u);
    EXPECT_EQ(again.events[0].firedAtMs, wednesday);
    again.service.acknowledge(1101, wednesday);
    EXPECT_FALSE(again.service.deliverNextMissed());
    Run third(path, later + 120000);
    EXPECT_TRUE(third.service.firings().empty());
}

TEST_F(FileNotifications, AFileOfTheFirstVersionReadsAsASchedule) {
    fs::create_directories(dir);
    // The due time is Wednesday 10:00, an hour after the loop's start, so the entry is still ahead
    // and no firing is recorded for it.
    std::ofstream(path) << "varento-notifications 1\n1101\t1704276000000\t604800\t1\tt\tx\tOK\tempty.wav\tchips=1000\n";
    Run run(path, kWednesday0900);
    ASSERT_EQ(run.service.entries().size(), 1u);
    EXPECT_TRUE(run.service.firings().empty());
    EXPECT_FALSE(fs::exists(path + ".damaged")) << "not taken for a damaged file";
}

TEST_F(FileNotifications, DamagedFilesAndLinesAreSkipped) {
    fs::create_directories(dir);
    auto write = [&](const std::string& text) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << text;
    };
    // The entry line has the form of a good one; the missing header alone makes the whole file
    // unreadable.
    write("not a schedule\n1101\t1\t604800\t1\ta\tb\tc\td\tchips=1000\n");
    {
        VirtualEventLoop loop;
        EXPECT_TRUE(FileNotificationService(loop, path).entries().empty());
    }
    const std::string good = "1102\t5000\t604800\t1\tT\tX\tOK\tempty.wav\tchips=2000\n";
    // The bad lines differ in what is wrong: a time that is no number, a negative repeat, a cut
    // percent escape, a payload without "=", too few fields, binary bytes, and a time too large
    // for 64 bits on a last line without a line break. The good line among them must still be
    // read.
    write(std::string("varento-notifications 1\n") +
          "1101\tnot-a-number\t604800\t1\ta\tb\tc\td\tchips=1000\n"
          "1101\t1\t-5\t1\ta\tb\tc\td\tchips=1000\n"
          "1101\t1\t604800\t1\ta%2\tb\tc\td\tchips=1000\n"
          "1101\t1\t604800\t1\ta\tb\tc\td\tchips\n"
          "1101\t1\t604800\t1\ta\tb\tc\n"
          "\x01\xff garbage\n" +
          good + "1101\t99999999999999999999\t604800\t1\ta\tb\tc\td\tchips=1000");
    VirtualEventLoop loop;
    FileNotificationService service(loop, path);
    ASSERT_EQ(service.entries().size(), 1u);
    EXPECT_EQ(service.entries()[0].notification.id, 1102);
    EXPECT_EQ(service.entries()[0].nextFireMs, 5000);
}

// Left in place, a file that does not read would never be written again and
// the weekly bonuses would stop for good.
TEST_F(FileNotifications, AFileThatDoesNotReadIsKeptAsideAndTheWeekIsScheduledAfresh) {
    const std::string header = "varento-notifications 1\n";
    const std::string good = "1102\t5000\t604800\t1\tT\tX\tOK\tempty.wav\tchips=2000\n";
    struct Case {
        const char* name;
        std::string text;  // the file's bytes; none: a folder stands in its place
        bool folder;
    };
    // In the third case one bad line beside a good one is enough to have the whole file set aside.
    // The binary case gives its length because it begins with a zero byte, and the large one is
    // nothing but blank lines after the header, so only its size is against it.
    const Case cases[] = {
        {"no header", "not a schedule\n" + good, false},
        {"empty", "", false},
        {"one line that does not read", header + good + "1101\tnot-a-number\t604800\t1\ta\tb\tc\td\tchips=1000\n", false},
        {"binary", std::string("\x00\xff\x01varento", 10), false},
        {"too large", header + std::string((1 << 20) + 1, '\n'), false},
        {"a folder", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty folder, so the one kept file found below is its own.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.folder)
            fs::create_directories(path);
        else
            std::ofstream(path, std::ios::binary) << c.text;

        CapturingLog log;
        VirtualEventLoop loop(kWednesday0900);
        int fresh = 0;
        // The callback runs inside the constructor, as the checks right after it show. It
        // therefore has to use the service it is handed, not the variable still being built.
        FileNotificationService service(loop, path, &log, [&](NotificationService& s) {
            ++fresh;
            EXPECT_TRUE(registerNotifications(s, loop.nowMs()));
        });
        EXPECT_EQ(fresh, 1);
        ASSERT_EQ(service.entries().size(), 2u);
        EXPECT_EQ(service.entries()[0].nextFireMs, kWednesday0900 + kHourMs);
        // The Friday time, not the 5000 from the good line: scheduling afresh replaces whatever
        // could still be read.
        EXPECT_EQ(service.entries()[1].nextFireMs, kWednesday0900 + 183600000LL);

        std::vector<fs::path> aside;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path().filename().string().rfind("notifications.txt.damaged-", 0) == 0) aside.push_back(e.path());
        ASSERT_EQ(aside.size(), 1u);
        if (c.folder) {
            EXPECT_TRUE(fs::is_directory(aside[0]));
        } else {
            std::ifstream in(aside[0], std::ios::binary);
            std::stringstream kept;
            kept << in.rdbuf();
            EXPECT_EQ(kept.str(), c.text) << "the kept file is the damaged one, byte for byte";
        }
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log.entries()[0].source, "Notifications");
        EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
        EXPECT_TRUE(log.contains(path + " did not read")) << log.lines()[0];
        EXPECT_TRUE(log.contains("kept as " + aside[0].string())) << log.lines()[0];

        // The next run reads the new file as it is.
        CapturingLog nextLog;
        FileNotificationService next(loop, path, &nextLog, [&](NotificationService&) { ++fresh; });
        EXPECT_EQ(next.entries().size(), 2u);
        // The counter is shared with the first service, so 1 means that the second one never
        // called back.
        EXPECT_EQ(fresh, 1);
        EXPECT_EQ(nextLog.size(), 0u);
    }
}

TEST_F(FileNotifications, AMissingOrReadableFileIsNotScheduledAfresh) {
    fs::create_directories(dir);
    VirtualEventLoop loop(kWednesday0900);
    CapturingLog log;
    int fresh = 0;
    auto count = [&](NotificationService&) { ++fresh; };
    {
        FileNotificationService firstRun(loop, path, &log, count);
        // A missing file is an ordinary first run: the schedule is empty, nothing is logged, and
        // registering is left to the caller.
        EXPECT_TRUE(firstRun.entries().empty());
        registerNotifications(firstRun, loop.nowMs());
    }
    FileNotificationService later(loop, path, &log, count);
    EXPECT_EQ(later.entries().size(), 2u);
    EXPECT_EQ(fresh, 0);
    EXPECT_EQ(log.size(), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(FileNotifications, AFileKeptAsideNeverReplacesAnother) {
    fs::create_directories(dir);
    std::ofstream(path) << "damaged";
    std::ofstream(path + ".damaged-20240103-100000") << "first";
    std::ofstream(path + ".damaged-20240103-100000-1") << "second";
    std::string error;
    // The time stamp is passed in so that the names are known beforehand: the plain name is taken,
    // then -1, so the file goes to -2.
    EXPECT_EQ(keepAside(path, "damaged", error, "20240103-100000"), path + ".damaged-20240103-100000-2");
    EXPECT_TRUE(error.empty()) << error;
    auto text = [](const std::string& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    EXPECT_EQ(text(path + ".damaged-20240103-100000"), "first");
    EXPECT_EQ(text(path + ".damaged-20240103-100000-1"), "second");
    EXPECT_EQ(text(path + ".damaged-20240103-100000-2"), "damaged");
    EXPECT_FALSE(fs::exists(path));
    // The file has already been moved away, so there is nothing left to move: failure is an empty
    // path, with the reason in error.
    EXPECT_TRUE(keepAside(path, "damaged", error, "20240103-100000").empty());
    EXPECT_NE(error.find("could not move"), std::string::npos) << error;
}

TEST_F(FileNotifications, TextsWithSeparatorsSurviveTheRoundTrip) {
    FileNotificationService::Entry e;
    e.notification.id = 7;
    e.notification.repeatSeconds = 60;
    // The title holds the tab and the line break that separate fields and lines in the file, and
    // the percent sign that begins an escape.
    e.notification.title = "tab\there, new\nline, 100% & more";
    e.notification.text = "a=b";
    // The second pair puts "=" into a key and a tab into a value, which unescaped would split in
    // the wrong place.
    e.notification.payload = {{"chips", "1000"}, {"k&=", "v\t%"}};
    // A time before 1970 must come back as it was; only the repeat has to be positive.
    e.nextFireMs = -3;
    auto back = FileNotificationService::parse(FileNotificationService::serialize({e}));
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].notification.title, e.notification.title);
    EXPECT_EQ(back[0].notification.text, e.notification.text);
    EXPECT_EQ(back[0].notification.payload, e.notification.payload);
    EXPECT_EQ(back[0].nextFireMs, -3);
}

// A link planted where the old temporary file went, to the account's
// database, is never written through: the schedule is made in a file of its own.
TEST_F(FileNotifications, ALinkPlantedBesideTheScheduleIsNotWrittenThrough) {
    fs::create_directories(dir);
    const fs::path database = dir / "properties.db";
    std::ofstream(database) << "the account";
    fs::create_symlink(database, path + ".tmp");
    {
        Run run(path, kWednesday0900);
        ASSERT_TRUE(registerNotifications(run.service, run.loop.nowMs()));
    }
    std::ifstream in(database);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the account");
    // The link itself must also remain: had it been renamed over the schedule, the schedule's path
    // would lead to the database.
    EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
    EXPECT_EQ(Run(path, kWednesday0900).service.entries().size(), 2u);
}

// A FIFO at the schedule's name would hold the start for ever if opened for
// reading: it is kept aside at once and the week is scheduled afresh.
TEST_F(FileNotifications, AFifoAtTheScheduleIsKeptAsideWithoutWaiting) {
    fs::create_directories(dir);
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    VirtualEventLoop loop(kWednesday0900);
    CapturingLog log;
    FileNotificationService service(loop, path, &log,
                                    [&loop](NotificationService& s) { registerNotifications(s, loop.nowMs()); });
    EXPECT_EQ(service.entries().size(), 2u);
    EXPECT_TRUE(log.contains(path + " did not read (it is not a file); kept as " + path + ".damaged-"));
    // The fresh schedule is an ordinary file under the old name, so the next run reads it without
    // trouble.
    EXPECT_TRUE(fs::is_regular_file(path));
    bool fifoKept = false;
    // The kept entry must still be a FIFO: it was moved aside under a new name, not opened and
    // copied.
    for (const auto& e : fs::directory_iterator(dir)) fifoKept |= fs::is_fifo(e.path());
    EXPECT_TRUE(fifoKept);
}

TEST_F(FileNotifications, AScheduleThatCannotBeWrittenThrows) {
    // The schedule's folder is a file: nothing can be made below it.
    fs::create_directories(dir);
    std::ofstream(dir / "blocker") << "x";
    path = (dir / "blocker" / "notifications.txt").string();
    VirtualEventLoop loop;
    // Construction does not throw here; the failure comes only with the first write.
    FileNotificationService service(loop, path);
    EXPECT_THROW(service.cancelAll(), std::runtime_error);
    // The same failed write comes back as false here, so callers of registerNotifications must
    // check its result instead of catching an exception.
    EXPECT_FALSE(registerNotifications(service, loop.nowMs()));
}

}  // namespace
}  // namespace vs
