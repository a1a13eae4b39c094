#include "platform/sdl/SdlInit.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdarg>
#include <cstdio>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define VS_HAVE_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VS_HAVE_LSAN 1
#endif
#endif

#ifdef VS_HAVE_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace vs {

SdlLeakIgnore::SdlLeakIgnore() {
#ifdef VS_HAVE_LSAN
    __lsan_disable();
#endif
}

SdlLeakIgnore::~SdlLeakIgnore() {
#ifdef VS_HAVE_LSAN
    __lsan_enable();
#endif
}

namespace {
void sdlLogOutput(void* userdata, int, SDL_LogPriority priority, const char* message) {
    const LogLevel level = priority >= SDL_LOG_PRIORITY_ERROR  ? LogLevel::Error
                           : priority == SDL_LOG_PRIORITY_WARN ? LogLevel::Warning
                           : priority == SDL_LOG_PRIORITY_INFO ? LogLevel::Info
                                                               : LogLevel::Debug;
    static_cast<LogSink*>(userdata)->write(level, "SDL", message ? message : "");
}

LogSink* g_waylandLog = nullptr;

void waylandLogOutput(const char* format, va_list args) {
    char buf[1024];
    std::vsnprintf(buf, sizeof buf, format, args);
    std::string text = buf;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    // The library's own "error: " says only that it found no Wayland display.
    if (text.rfind("error: ", 0) == 0) text.erase(0, 7);
    // Said while SDL looks for a display; whether one is found is logged on its own.
    if (g_waylandLog) g_waylandLog->info("Wayland", text);
}

// The library stays loaded, so SDL's own load of it finds the handler set.
// The browser has no Wayland and no dynamic loading.
void routeWaylandLog(LogSink& log) {
    g_waylandLog = &log;
#ifdef __EMSCRIPTEN__
    (void)waylandLogOutput;
#else
    static void* library = [] {
        SdlLeakIgnore ignore;
        return dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_GLOBAL);
    }();
    if (!library) return;
    using SetHandler = void (*)(void (*)(const char*, va_list));
    if (auto set = reinterpret_cast<SetHandler>(dlsym(library, "wl_log_set_handler_client"))) set(waylandLogOutput);
#endif
}
}  // namespace

void sendSdlLogTo(LogSink& log) {
    SDL_LogSetOutputFunction(sdlLogOutput, &log);
    routeWaylandLog(log);
}

bool initSdl(std::uint32_t flags) {
    SdlLeakIgnore ignore;
    // SDL keeps each thread's error text in a buffer made on first use and
    // freed only when the thread ends; make this thread's one now.
    // (The first call may only set up the thread storage.)
    SDL_ClearError();
    SDL_ClearError();
    Uint32 missing = flags & ~SDL_WasInit(flags);
    return missing == 0 || SDL_InitSubSystem(missing) == 0;
}

}  // namespace vs
