#pragma once
// The platform services the running app uses. The shell (main, the scenario
// tool, a test fixture) installs one set before building the app; shared
// instances of the game (the store, the server clock, the sound register) reach
// their platform through it.

#include <string>

#include "platform/core/AudioBackend.h"
#include "platform/core/EventLoop.h"
#include "platform/core/HttpClient.h"
#include "platform/core/LogSink.h"
#include "platform/core/NotificationService.h"
#include "platform/core/Random.h"
#include "platform/core/SettingsStore.h"
#include "platform/core/StoreBackend.h"
#include "platform/core/WindowMode.h"

namespace vs {

struct ScreenSize {
    int width = 1280;
    int height = 720;
};

struct Services {
    EventLoop* loop = nullptr;
    RandomSource* random = nullptr;
    LogSink* log = nullptr;
    StoreBackend* store = nullptr;
    HttpClient* http = nullptr;
    NotificationService* notifications = nullptr;
    AudioBackend* audio = nullptr;
    // The desktop's own: the player's remembered choices and the window's
    // mode. Either may be absent (tools, tests): the app then keeps its
    // defaults and has no window to switch.
    SettingsStore* settings = nullptr;
    WindowMode* window = nullptr;
    std::string dataDir;        // the app's private storage folder
    std::string timeServerUrl;  // VS_TIME_SERVER_URL unless the game's --time-server or a tool says otherwise
    ScreenSize screen;          // the display's full size as the device reports it

    // The whole set a running app uses, from the parts a shell built; the
    // time server stays the default unless the shell sets it.
    static Services of(EventLoop& loop, RandomSource& random, LogSink& log, StoreBackend& store, HttpClient& http,
                       NotificationService& notifications, AudioBackend& audio, std::string dataDir,
                       ScreenSize screen);

    // The installed set; asserts that one is installed.
    static Services& get();
    static bool installed();
    static void install(const Services& s);
    static void uninstall();
};

// Shorthands for the most used services.
inline EventLoop& loop() { return *Services::get().loop; }
// The installed services' log; before one is installed (or in a set without
// one) the program's own log, or a logger to stderr, so that no entry is lost.
LogSink& devLog();
// The program's own log for devLog() outside installed services (none: stderr).
void setProgramLog(LogSink* log);

}  // namespace vs
