// Start-up: the two reads in order, the first-run schedule and marker, the
// landscape size and the splash.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/MemoryStore.h"
#include "platform/display/ClipRegistry.h"
#include "support/AppHarness.h"

namespace vs {
namespace {

using test::AppHarness;
using test::AppOptions;

// Records the order of what the entry asks of the store and when completions land.
class JournalStore : public MemoryStore {
public:
    explicit JournalStore(EventLoop& loop) : MemoryStore(loop) {}
    // Notes the request when it is made and, through wrap(), its completion when it lands, so the
    // journal shows whether one request waited for the one before.
    void read(const std::string& name, Done done) override {
        journal.push_back("read " + name);
        MemoryStore::read(name, wrap("read done", std::move(done)));
    }
    void write(const std::string& name, const std::string& value, Done done) override {
        journal.push_back("write " + name + "=" + value);
        MemoryStore::write(name, value, wrap("write done", std::move(done)));
    }
    std::vector<std::string> journal;

private:
    // Journals the completion before calling done, since done may itself ask for the next row; the
    // other order would put that request ahead of the completion that led to it. The returned
    // callback holds this, so the store has to outlive its pending completions.
    Done wrap(std::string what, Done done) {
        return [this, what, done](const StoreCompletion& c) {
            journal.push_back(what);
            done(c);
        };
    }
};

// The cast is unchecked and holds only for an app from journaledApp(), whose factory makes a
// JournalStore.
JournalStore* journalOf(AppHarness& app) { return static_cast<JournalStore*>(app.store.get()); }

// An app that is not started yet, on a journaling store. The rows are set directly in the store,
// so they leave no entries in the journal; with none given, the app sees a first run.
std::unique_ptr<AppHarness> journaledApp(std::map<std::string, std::string> rows = {}) {
    AppOptions o;
    o.store = AppOptions::Store::Custom;
    o.customStore = [rows](EventLoop& loop) {
        auto s = std::make_unique<JournalStore>(loop);
        s->rows = rows;
        return s;
    };
    o.start = false;
    return std::make_unique<AppHarness>(o);
}

// Counts Schedule calls alone, so starting the service or cancelling does not disturb the number.
int scheduleCalls(const RecordingNotificationService& n) {
    int count = 0;
    for (const auto& c : n.calls())
        if (c.kind == RecordingNotificationService::CallKind::Schedule) ++count;
    return count;
}

// Starts from an empty store. Every request in the journal is followed by its own completion
// before the next one begins, so the marker is already written when the account is first read.
TEST(Startup, FirstRunSchedulesWritesTheMarkerThenReadsTheAccount) {
    auto app = journaledApp();
    app->build();
    // After build() alone the splash is up and the app does not count as started; waitStarted()
    // then runs the reads to their end.
    EXPECT_FALSE(app->app().isStarted());
    EXPECT_NE(app->app().clientPreloader(), nullptr);
    app->waitStarted();

    EXPECT_EQ(journalOf(*app)->journal,
              (std::vector<std::string>{"read notifications_data", "read done", "write notifications_data=1101",
                                        "write done", "read terminal_data", "read done", "read terminal_meters",
                                        "read done", "read notifications_granted", "read done"}));
    EXPECT_EQ(app->notifications.scheduled().size(), 2u);
    EXPECT_TRUE(app->notifications.scheduled().contains(1101));
    EXPECT_TRUE(app->notifications.scheduled().contains(1102));
    // Nothing was stored, so the terminal falls back to its opening values: 10000 credits, shown
    // in tenths as 1000.00.
    EXPECT_EQ(app->app().terminalData(), std::nullopt);
    EXPECT_EQ(app->terminal().credits(), 10000);
    EXPECT_EQ(app->terminal().maxWin, 20000);
    EXPECT_EQ(app->app().clientPreloader(), nullptr) << "the frame takes the splash's place";
    // The root must hold the frame's view and nothing else; a splash left behind would make this
    // 2.
    EXPECT_EQ(app->root().numChildren(), 1);
    EXPECT_EQ(app->root().childAt(0), &app->client().view());
    EXPECT_EQ(app->text("balance_txt"), "1000.00");
}

// The marker "1101" is what tells a later run that the schedule exists: the same reads follow
// without a write between them. The notification service is started all the same.
TEST(Startup, LaterRunReadsTheAccountAtOnceWithoutScheduling) {
    auto app = journaledApp({{"notifications_data", "1101"}});
    app->start();
    EXPECT_EQ(journalOf(*app)->journal,
              (std::vector<std::string>{"read notifications_data", "read done", "read terminal_data", "read done",
                                        "read terminal_meters", "read done", "read notifications_granted",
                                        "read done"}));
    EXPECT_EQ(scheduleCalls(app->notifications), 0);
    EXPECT_TRUE(app->notifications.started());
}

// The marker is compared as a whole value, not just looked for: "1" is present but counts as not
// scheduled, so both notifications are scheduled and the row becomes "1101".
TEST(Startup, AnyOtherMarkerIsRescheduledAndOverwritten) {
    auto app = journaledApp({{"notifications_data", "1"}});
    app->start();
    EXPECT_EQ(scheduleCalls(app->notifications), 2);
    EXPECT_EQ(journalOf(*app)->rows.at("notifications_data"), "1101");
}

// Takes a record through the real database and into a second app. The odd amount 4321 differs from
// the opening 10000, so a record that was ignored would show; it reads 432.10 on screen.
TEST(Startup, StoredAccountRecordIsUsedAndSavesGoToTheRealDatabase) {
    std::string record;
    {
        AppHarness first;  // SQLite in a temporary folder
        first.terminal().setCredits(4321);
        record = first.terminal().record();
        EXPECT_EQ(first.stored("terminal_data"), record);
        EXPECT_EQ(first.stored("notifications_data"), "1101");
    }
    AppOptions o;
    o.stored = {{"notifications_data", "1101"}, {"terminal_data", record}};
    AppHarness later(o);
    EXPECT_EQ(later.app().terminalData(), record);
    EXPECT_EQ(later.terminal().credits(), 4321);
    EXPECT_EQ(later.text("balance_txt"), "432.10");
}

// Both failures are set before start(), because the service is started and the schedule made
// during start-up. Neither may stop the app from reaching its frame.
TEST(Startup, FailingNotificationServiceIsSwallowed) {
    AppOptions o;
    o.store = AppOptions::Store::Memory;
    o.start = false;
    AppHarness app(o);
    app.notifications.failStart = "no service";
    app.notifications.failSchedule = "refused";
    app.start();
    EXPECT_TRUE(app.app().isStarted());
    EXPECT_EQ(app.stored("notifications_data"), "1101") << "the marker is written even when scheduling failed";
}

// The 720 x 1280 screen is used as 1280 x 720, so both the splash and the frame are 720 high. At
// scale 720 / 600 = 1.2 the width is about 1067 frame units, which leaves some 133 on each side of
// the 800 wide screen_mc; the layout puts it at 134.
TEST(Startup, PortraitScreenIsLaidOutInLandscape) {
    AppOptions o;
    o.store = AppOptions::Store::Memory;
    o.screen = {720, 1280};
    o.start = false;
    AppHarness app(o);
    app.build();
    Clip* splash = app.app().clientPreloader();
    ASSERT_NE(splash, nullptr);
    EXPECT_DOUBLE_EQ(splash->height(), 720);
    app.waitStarted();
    EXPECT_DOUBLE_EQ(app.client().view().height(), 720);
    Clip& screen = app.client().view().require("screen_mc");
    EXPECT_DOUBLE_EQ(screen.x(), 134) << "the 1280 x 720 layout";
    EXPECT_DOUBLE_EQ(screen.width(), 800);
}

// A window manager that maximises new windows does so while the splash shows:
// the frame made after start-up is laid out for the window as it is then.
TEST(Startup, AWindowResizedDuringStartUpGetsAFrameOfItsNewSize) {
    // The resize comes between build() and waitStarted(), when only the splash exists. The splash
    // must follow at once, and the new size must be kept for the frame made later.
    AppOptions o;
    o.store = AppOptions::Store::Memory;
    o.start = false;
    AppHarness app(o);
    app.build();
    app.app().onDisplayResized(1920, 1080);
    EXPECT_DOUBLE_EQ(app.app().clientPreloader()->height(), 1080);
    app.waitStarted();
    EXPECT_DOUBLE_EQ(app.client().view().height(), 1080);
    Clip& screen = app.client().view().require("screen_mc");
    // The same x as at 1280 x 720, since it is measured inside the scaled view: 1920 / 1.8 and
    // 1280 / 1.2 are both about 1067.
    EXPECT_DOUBLE_EQ(screen.x(), 134) << "the 16:9 layout";
    EXPECT_DOUBLE_EQ(app.client().view().scaleY(), 1.8) << "1080 over the frame's 600";
}

// The scale comes from the height alone, h / 600, and x is half of the width left over. For 1280 x
// 720 that is 800 * 1.2 = 960 wide and (1280 - 960) / 2 = 160.
TEST(Startup, SplashFillsTheHeightAndIsCentred) {
    FrameDesc f;
    f.rects.push_back(RectPiece{0, 0, 800, 600, {10, 10, 10, 255}});
    ClipRegistry::define(ClipClass{"SplashProbe800x600", {f}});
    struct Case {
        int w, h;
        double width, height, x;
    };
    // 640 x 600 is narrower than the splash, so x turns negative and both sides are cut by 80.
    // 1001 x 600 leaves an odd 201, whose half, 100.5, becomes the whole number 100.
    for (const Case& c : {Case{1280, 720, 960, 720, 160}, Case{800, 600, 800, 600, 0}, Case{1024, 768, 1024, 768, 0},
                          Case{640, 600, 800, 600, -80}, Case{1001, 600, 800, 600, 100}}) {
        Clip::Ptr splash = ClipRegistry::make("SplashProbe800x600");
        VarentoSlotsAndroid::sizeClientPreloader(*splash, c.w, c.h);
        EXPECT_DOUBLE_EQ(splash->width(), c.width) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(splash->height(), c.height) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(splash->x(), c.x) << c.w << "x" << c.h;
        EXPECT_DOUBLE_EQ(splash->y(), 0);
    }
    // A splash with side strips reaching left of its origin (as the real one
    // has): its 4:3 middle is what stands centred.
    FrameDesc wide;
    // The piece runs from -400 to 1200, so the 800 wide middle starts at the origin. Centring by
    // the full scaled width of 1920 would give x = -320; going by the middle gives (1280 - 960) /
    // 2 = 160.
    wide.rects.push_back(RectPiece{-400, 0, 1600, 600, {10, 10, 10, 255}});
    ClipRegistry::define(ClipClass{"SplashProbeWide", {wide}});
    Clip::Ptr splash = ClipRegistry::make("SplashProbeWide");
    VarentoSlotsAndroid::sizeClientPreloader(*splash, 1280, 720);
    EXPECT_DOUBLE_EQ(splash->scaleY(), 1.2);
    EXPECT_DOUBLE_EQ(splash->x(), 160);
}

}  // namespace
}  // namespace vs
