#pragma once
// The whole app on the virtual clock, for tests of start-up, the frame, the
// lobby and every page built on them.
//
//   vs::test::AppHarness app;              // real SQLite store in a temp folder,
//                                          // started: the lobby is shown
//   app.click("allin_mc");                 // a clip's click, found by name or "a.b.c"
//   app.press(7); app.hold(7, 2500);       // a control button, through the bank
//   app.key(Key::Left); app.key(Key::Enter, true);   // a key tapped (Alt held)
//   app.focusLost(); app.focusGained();    // another window takes the focus
//   app.advance(1000);                     // virtual ms: timers, clock ticks
//   EXPECT_EQ(app.text("balance_txt"), "1000.00");
//   EXPECT_EQ(app.stored("terminal_data"), "...");   // waits for the store
//
// Options choose the store (Sqlite or Memory), the screen, the clocks, rows
// stored before start, the time server's answer and the random source, and
// whether to start at once. Every shared instance is reset on destruction.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/VarentoSlotsAndroid.h"
#include "client/GameClient.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/Keys.h"
#include "platform/core/MemorySettings.h"
#include "platform/core/MemoryStore.h"
#include "platform/core/RecordingAudio.h"
#include "platform/core/RecordingNotificationService.h"
#include "platform/core/ScriptedHttpClient.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/core/WindowMode.h"
#include "platform/core/Xoshiro.h"
#include "platform/display/Stage.h"

namespace vs::test {

struct AppOptions {
    enum class Store { Sqlite, Memory, Custom };
    Store store = Store::Sqlite;
    // Store::Custom: the backend to use (a test's decorator, say); rows in
    // `stored` are then written through the properties store before start.
    std::function<std::unique_ptr<StoreBackend>(EventLoop&)> customStore;
    ScreenSize screen{1280, 720};             // as the device reports it
    std::int64_t wallClockMs = 1700000000000;  // the system clock at virtual time 0
    // The time server's answer body; none makes every request fail.
    std::optional<std::string> serverTime = std::string("1700000000");
    std::map<std::string, std::string> stored;  // rows in the store before start
    // Non-empty: the direct source gives these, then 0.0 for ever; else the
    // stream of XoshiroRandom(seed). Either way values pushed on `random` come
    // next.
    std::vector<double> randomValues;
    std::uint64_t seed = 7;
    bool start = true;  // build the entry and run start-up to the lobby
    // Store::Sqlite: this folder (kept afterwards) instead of a fresh temporary
    // one, so that a later harness starts on what an earlier one left; with
    // Store::Custom, the folder the custom store is opened in.
    std::string dataDir;
    // Non-empty: the real file-backed notification service on this file in
    // place of the recording one.
    std::string notificationsFile;
};

// The harness over the in-memory store: no folder and no store thread.
inline AppOptions inMemory() {
    AppOptions o;
    o.store = AppOptions::Store::Memory;
    return o;
}

class AppHarness {
public:
    explicit AppHarness(AppOptions options = {});
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    // Builds the entry on the stage (when not started by the options).
    void build();
    // Waits (in real time, up to 5 s) for store completions until start-up ends.
    void waitStarted();
    void start() { build(); waitStarted(); }

    // Virtual time: runs timers and posted completions on the way.
    void advance(std::int64_t ms);
    // Runs posted completions until cond holds (real time, up to realMs). False on time-out.
    bool waitUntil(const std::function<bool()>& cond, std::int64_t realMs = 5000);

    // Control button b: pointer down and click with no time between; hold keeps it down ms first.
    void press(int button);
    void hold(int button, std::int64_t ms);
    // An on-screen control's index through the bank's gate.
    void input(int index);

    // A key as the window delivers it: down, then up (a tap), or one half.
    void key(Key k, bool alt = false);
    void keyDown(Key k, bool alt = false);
    void keyUp(Key k);
    // The window loses the focus (or is minimised) and gets it back.
    void focusLost() { app().onAppDeactivated(); }
    void focusGained() { app().onAppActivated(); }

    // The clip by instance name (depth-first from the stage root) or dotted path; nullptr if none.
    Clip* find(const std::string& nameOrPath);
    // Runs the clip's click when it and its parents are visible; false (and a test failure) otherwise.
    bool click(const std::string& nameOrPath);
    std::string text(const std::string& nameOrPath);
    int frame(const std::string& nameOrPath);
    // Visible itself and through every parent up to the root.
    bool visible(const std::string& nameOrPath);

    // The value in the store now, after every statement issued before (waits for the store).
    std::optional<std::string> stored(const std::string& name);

    VarentoSlotsAndroid& app() { return *shell_->app(); }
    GameClient& client();
    Terminal& terminal() { return client().terminal(); }
    InputInterface& bank() { return client().inputInterface(); }
    Page* page() { return client().pageLoader().current(); }
    template <class T>
    T* pageAs() { return dynamic_cast<T*>(page()); }
    Clip& root() { return stage_->root(); }
    Stage& stage() { return *stage_; }

    AppOptions options;
    VirtualEventLoop loop;
    ScriptedHttpClient http;
    RecordingAudio audio;
    RecordingNotificationService notifications;
    std::unique_ptr<NotificationService> fileNotifications;  // with options.notificationsFile
    CapturingLog log;
    RecordingWindowMode window;
    // The player's settings: the real file in the data folder with the SQLite
    // store (so a later harness on the same folder reads them), else in memory.
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<ScriptedRandom> random;
    std::unique_ptr<StoreBackend> store;
    MemoryStore* memoryStore = nullptr;  // set with Store::Memory
    std::string dataDir;                 // the temporary folder (Sqlite)

private:
    std::unique_ptr<AppShell> shell_;
    std::unique_ptr<Stage> stage_;
};

}  // namespace vs::test
