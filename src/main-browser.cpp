// The browser shell: the page's counterpart of main.cpp. It takes the
// account's lock (a second tab waits and never opens the store), loads the
// account's folder from IndexedDB, installs the browser's platform services,
// builds the application entry on the canvas's stage and hands the loop to
// the browser, which calls it back for input, timers and frames. Everything
// it makes lives as long as the page.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "VsVersion.h"
#include "app/AppShell.h"
#include "app/VarentoSlotsAndroid.h"
#include "app/WeeklyNotifications.h"
#include "platform/core/RealEventLoop.h"
#include "platform/core/Services.h"
#include "platform/core/Xoshiro.h"
#include "platform/display/Stage.h"
#include "platform/notify/FileNotificationService.h"
#include "platform/notify/KeptNotifications.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqliteStore.h"
#include "platform/web/AccountLock.h"
#include "platform/web/BrowserLog.h"
#include "platform/web/BrowserLoop.h"
#include "platform/web/BrowserSettings.h"
#include "platform/web/BrowserStorage.h"
#include "platform/web/FetchHttpClient.h"
#include "platform/web/Page.h"

namespace {

using namespace vs;

BrowserLog g_log;

struct Game {
    explicit Game(BrowserStorage& storage)
        : window(loop, windowOptions()),
          store(loop, storage, &g_log),
          http(loop),
          audio(loop),
          fileNotifications(loop, std::string(BrowserStorage::FOLDER) + "/notifications.txt", &g_log,
                            [this](NotificationService& service) { registerNotifications(service, loop.nowMs()); }),
          notifications(fileNotifications, storage,
                        [](const LocalNotification& n) { page::showSystemNotification(n.title, n.text); }),
          settings(g_log),
          random(page::seed() ? std::make_unique<XoshiroRandom>(*page::seed()) : std::make_unique<XoshiroRandom>()) {}

    static SdlWindowOptions windowOptions() {
        SdlWindowOptions o;
        // The canvas fills the page; the game is drawn at its device pixels.
        o.minWidth = 0;
        o.minHeight = 0;
        // The browser's frame callback keeps the glides to the display's refresh.
        o.paceFrames = false;
        return o;
    }

    void start() {
        Services services = Services::of(loop, *random, g_log, store, http, notifications, audio,
                                         BrowserStorage::FOLDER,
                                         ScreenSize{window.stage().width(), window.stage().height()});
        services.settings = &settings;
        services.window = &window;
        services.timeServerUrl = page::timeServerUrl();
        shell = std::make_unique<AppShell>(services);
        VarentoSlotsAndroid& app = shell->build(window.stage().root());
        app.onQuitRequested = [this] { end(); };
        window.stage().onResize = [&app](int w, int h) { app.onDisplayResized(w, h); };
        window.onActivate = [&app] { app.onAppActivated(); };
        window.onDeactivate = [&app] { app.onAppDeactivated(); };
        window.onKey = [&app](const KeyEvent& e) { app.onKey(e); };
        window.onQuit = [this] { end(); };
        app.onAccountBuilt = [this](Account& account) { traceSaves(account.saver()); };
        driver.onFramePresented = [this, &app](double ms, double tookMs, bool continuesGlide) {
            page::framePresented(ms, tookMs, continuesGlide);
            if (!lobbyShown && app.isStarted()) {
                lobbyShown = true;
                page::saveLine("start\t" + app.terminalData().value_or("-") + "\t" + app.metersData().value_or("-"));
                if (app.terminalData()) page::storedRecord(*app.terminalData());
                page::lobbyShown();
            }
        };
        page::setState("running");
        driver.start(loop, window);
    }

    // The saves as the desktop's scenario tool logs them, and the last stored record.
    void traceSaves(AccountSaver& saver) {
        saver.onIssued = [this](std::uint64_t seq, const AccountSave& s) {
            issued[seq] = s.record;
            page::saveLine("issue\t" + std::to_string(seq) + "\t" + s.record + "\t" + s.meters);
        };
        saver.onCompleted = [this](std::uint64_t seq, const std::string& error) {
            page::saveLine(error.empty() ? "stored\t" + std::to_string(seq)
                                         : "failed\t" + std::to_string(seq) + "\t" + error);
            auto it = issued.find(seq);
            if (it == issued.end()) return;
            if (error.empty()) page::storedRecord(it->second);
            issued.erase(issued.begin(), std::next(it));
        };
    }

    // The lobby's QUIT: the page cannot close itself, so the game stops
    // and the page offers to start it again. Every save was stored before
    // its result showed.
    void end() {
        if (ended) return;
        ended = true;
        driver.stop();
        page::setState("ended");
        page::showNotice("ended", "THANK YOU FOR PLAYING");
    }

    BrowserLoop driver;
    RealEventLoop loop{driver};
    SdlWindow window;
    SqliteStore store;
    FetchHttpClient http;
    SdlAudio audio;
    FileNotificationService fileNotifications;
    KeptNotifications notifications;
    BrowserSettings settings;
    std::unique_ptr<XoshiroRandom> random;
    std::unique_ptr<AppShell> shell;
    std::map<std::uint64_t, std::string> issued;
    bool lobbyShown = false;
    bool ended = false;
};

void startGame() {
    page::showNotice("", "");
    page::setState("loading");
    // The folder is read from IndexedDB before anything reads it. When it
    // cannot be, the game starts all the same: the store's open asks again
    // and fails with the reason, which the splash shows with RETRY, so no
    // default account is ever played.
    static BrowserStorage storage;
    storage.load([](const std::string& error) {
        if (!error.empty()) g_log.error("Storage", "the browser's storage cannot be read: " + error);
        try {
            static Game* game = new Game(storage);
            game->start();
        } catch (const std::exception& e) {
            g_log.error("startup", e.what());
            page::setState("failed");
            page::showNotice("failed", std::string("THE GAME CANNOT START HERE: ") + e.what());
        }
    });
}

}  // namespace

int main() {
    sendSdlLogTo(g_log);
    setProgramLog(&g_log);
    g_log.info("startup", std::string("Varento Slots ") + VS_VERSION + " in the browser");
    requestAccountLock(
        [] {
            g_log.warning("startup", "the account is open in another tab or window: this one waits for it to close");
            page::setState("waiting-lock");
            page::showNotice("second-tab",
                             "VARENTO SLOTS IS OPEN IN ANOTHER TAB OR WINDOW.\nIT STARTS HERE WHEN THAT ONE IS CLOSED.");
        },
        startGame);
    // The page goes on: the browser calls back into the game from now on.
    return 0;
}
