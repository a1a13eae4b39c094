#include "platform/sdl/SdlInit.h"

#include <SDL.h>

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
}  // namespace

void sendSdlLogTo(LogSink& log) { SDL_LogSetOutputFunction(sdlLogOutput, &log); }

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
