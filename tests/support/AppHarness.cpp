/*
 * Runs the whole app in the test's process on a virtual clock, with scripted or recording services
 * around it. The constructor picks the store, random source, HTTP answers and notification service
 * from the options, hands them to the shell as one set, writes any rows the store should already
 * hold, and starts the app if asked. build() puts the app on the stage and waitStarted() runs the
 * loop until start-up ends; calls that use the app need the first, and calls that use the client
 * need the frame as well. Input then goes through the control bank, the key handler or a clip's
 * own callback, and results are read back from clips found under the stage root.
 */
#include "support/AppHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/AppDriver.h"
#include "client/SoundCues.h"
#include "platform/notify/FileNotificationService.h"
#include "platform/os/SettingsFile.h"
#include "platform/sqlite/SqliteStore.h"

namespace vs::test {

namespace {
// mkdtemp fills in the six X characters in place, so it needs the string's own writable buffer. On
// failure the result is empty, which the constructor treats as having no folder.
std::string makeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vs-app-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}
}  // namespace

// The members are built in the order the class declares them: options first, because the loop
// takes its wall clock from them, then the loop, which http and audio refer to. Reordering the
// declarations would break this.
AppHarness::AppHarness(AppOptions opts)
    : options(std::move(opts)), loop(options.wallClockMs), http(loop), audio(loop, soundCueLengthMs) {
    if (options.randomValues.empty()) {
        random = std::make_unique<ScriptedRandom>(std::make_unique<XoshiroRandom>(options.seed));
    } else {
        random = std::make_unique<ScriptedRandom>(options.randomValues, 0.0);
    }
    if (options.serverTime) {
        http.setFallback(ScriptedAnswer::body(*options.serverTime));
    } else {
        http.setFallback(ScriptedAnswer::failure("Connection refused"));
    }
    if (options.store == AppOptions::Store::Memory) {
        auto memory = std::make_unique<MemoryStore>(loop);
        // The plain pointer is taken before ownership moves to store. It stays null for the other
        // kinds of store, and stored() relies on that to choose how it reads.
        memoryStore = memory.get();
        memoryStore->rows = options.stored;
        store = std::move(memory);
    } else if (options.store == AppOptions::Store::Custom) {
        store = options.customStore(loop);
        dataDir = options.dataDir;
    } else {
        dataDir = options.dataDir.empty() ? makeTempDir() : options.dataDir;
        store = std::make_unique<SqliteStore>(loop, &log);
    }

    if (!options.notificationsFile.empty())
        fileNotifications = std::make_unique<FileNotificationService>(loop, options.notificationsFile, &log);
    // With no folder, as for the in-memory store, the word memory stands in for the data folder's
    // path.
    Services s = Services::of(loop, *random, log, *store, http,
                              fileNotifications ? *fileNotifications : static_cast<NotificationService&>(notifications),
                              audio,
                              dataDir.empty() ? std::string("memory") : dataDir, options.screen);
    s.timeServerUrl = "http://time.test/";
    if (options.store == AppOptions::Store::Sqlite && !dataDir.empty())
        settings = std::make_unique<SettingsFile>(dataDir + "/" + SettingsFile::FILE_NAME, &log);
    else
        settings = std::make_unique<MemorySettings>();
    s.settings = settings.get();
    s.window = &window;
    shell_ = std::make_unique<AppShell>(s);
    stage_ = std::make_unique<Stage>(loop, options.screen.width, options.screen.height);

    // These rows are written after the shell exists and before start(), so start-up's first read
    // already finds them. The in-memory store got its rows directly above.
    if (options.store != AppOptions::Store::Memory) {
        for (const auto& [name, value] : options.stored) {
            EXPECT_TRUE(storeThroughHolder(loop, name, value, 5000)) << "storing " << name;
        }
    }
    if (options.start) start();
}

// The order matters: the app is ended first, then the stage goes, then the store, and the folder
// is removed last, when no statement can still be using it. Only a folder made by the harness is
// removed; one named in the options stays for a later harness.
AppHarness::~AppHarness() {
    shell_->end();
    stage_.reset();
    store.reset();  // finishes its statements before the folder goes
    shell_.reset();
    fileNotifications.reset();
    if (!dataDir.empty() && options.dataDir.empty()) {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
}

// Does nothing when the app already exists, so a test may call build() itself and start() later.
void AppHarness::build() {
    if (!shell_->app()) shell_->build(stage_->root());
}

// A time-out is a fatal failure only within this function: it returns early, and the calling test
// goes on unless it checks. The final run of the loop delivers completions still waiting when the
// started flag was set.
void AppHarness::waitStarted() {
    ASSERT_TRUE(waitUntil([this] { return shell_->app() && shell_->app()->isStarted(); })) << "start-up did not end";
    loop.runPending();
}

GameClient& AppHarness::client() {
    GameClient* c = shell_->app() ? shell_->app()->gameClient() : nullptr;
    if (!c) {
        // The failure is recorded before the abort because a reference has to be returned and
        // there is no client to refer to; the message then tells why the run stopped.
        ADD_FAILURE() << "the frame is not built yet";
        std::abort();
    }
    return *c;
}

void AppHarness::advance(std::int64_t ms) { loop.advance(ms); }

bool AppHarness::waitUntil(const std::function<bool()>& cond, std::int64_t realMs) {
    return loop.runPendingUntil(cond, realMs);
}

void AppHarness::press(int button) { hold(button, 0); }

void AppHarness::hold(int button, std::int64_t ms) {
    pressControl(bank(), button, ms, loop);
}

void AppHarness::input(int index) { bank().ctrlInput(index); }

void AppHarness::key(Key k, bool alt) {
    keyDown(k, alt);
    keyUp(k);
}

void AppHarness::keyDown(Key k, bool alt) { app().onKey(KeyEvent{k, true, alt}); }

void AppHarness::keyUp(Key k) { app().onKey(KeyEvent{k, false}); }

Clip* AppHarness::find(const std::string& nameOrPath) { return stage_->root().find(nameOrPath); }

// Calls the clip's callback directly and does no hit test, so a clip covered by another can still
// be clicked. A missing clip, a hidden one and one without a callback each report their own
// failure.
bool AppHarness::click(const std::string& nameOrPath) {
    Clip* c = find(nameOrPath);
    if (!c) {
        ADD_FAILURE() << "no clip " << nameOrPath;
        return false;
    }
    if (!visibleUpTo(c)) {
        ADD_FAILURE() << nameOrPath << " is not visible";
        return false;
    }
    if (!c->onClick) {
        ADD_FAILURE() << nameOrPath << " takes no click";
        return false;
    }
    // The click may tear the clip's page down; run a copy.
    auto onClick = c->onClick;
    onClick();
    return true;
}

std::string AppHarness::text(const std::string& nameOrPath) {
    Clip* c = find(nameOrPath);
    // A missing clip is a test failure here and in frame(), unlike in visible(), where it simply
    // answers false. The empty result only lets the test carry on.
    if (!c) {
        ADD_FAILURE() << "no clip " << nameOrPath;
        return {};
    }
    return c->text();
}

int AppHarness::frame(const std::string& nameOrPath) {
    Clip* c = find(nameOrPath);
    if (!c) {
        ADD_FAILURE() << "no clip " << nameOrPath;
        return 0;
    }
    return c->currentFrame();
}

bool AppHarness::visible(const std::string& nameOrPath) {
    Clip* c = find(nameOrPath);
    return c && visibleUpTo(c);
}

// For the in-memory store the pending work is run first and the row is then looked up directly.
// Other stores are asked with a real read, waited for up to 5000 ms. An absent row gives nullopt
// either way.
std::optional<std::string> AppHarness::stored(const std::string& name) {
    if (memoryStore) {
        loop.runPending();
        auto it = memoryStore->rows.find(name);
        return it == memoryStore->rows.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    StoredRow row = readStoredRow(loop, *store, name, 5000);
    // Tells a store that never answered from a row that is absent, which the returned value alone
    // would not show.
    EXPECT_TRUE(row.answered) << "reading " << name;
    return row.value;
}

}  // namespace vs::test
