/*
 * Holds the one installed set of services in file-level variables without a lock. install() copies
 * the set, but the services in it are plain pointers, so whoever built them must keep them alive
 * until uninstall() or another install().
 */
#include "platform/core/Services.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/core/Logger.h"

namespace vs {

namespace {
Services g_services;
bool g_installed = false;
LogSink* g_programLog = nullptr;
}  // namespace

Services& Services::get() {
    if (!g_installed) {
        std::fprintf(stderr, "Services::get() before Services::install()\n");
        std::abort();
    }
    return g_services;
}

// Leaves settings and window null; a shell that has them sets them on the result.
Services Services::of(EventLoop& loop, RandomSource& random, LogSink& log, StoreBackend& store, HttpClient& http,
                      NotificationService& notifications, AudioBackend& audio, std::string dataDir,
                      ScreenSize screen) {
    Services s;
    s.loop = &loop;
    s.random = &random;
    s.log = &log;
    s.store = &store;
    s.http = &http;
    s.notifications = &notifications;
    s.audio = &audio;
    s.dataDir = std::move(dataDir);
    s.screen = screen;
    return s;
}

bool Services::installed() { return g_installed; }

LogSink& devLog() {
    // Tests the flag itself, since get() would abort before an install.
    if (g_installed && g_services.log) return *g_services.log;
    if (g_programLog) return *g_programLog;
    static Logger toStderr;
    return toStderr;
}

void setProgramLog(LogSink* log) { g_programLog = log; }

void Services::install(const Services& s) {
    g_services = s;
    // Fills in the default on the stored copy, not in the caller's set.
    if (g_services.timeServerUrl.empty()) g_services.timeServerUrl = VS_TIME_SERVER_URL;
    g_installed = true;
}

void Services::uninstall() {
    // The program's own log is left set, so devLog() goes back to it.
    g_services = Services{};
    g_installed = false;
}

}  // namespace vs
