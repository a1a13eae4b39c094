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

bool initSdl(std::uint32_t flags) {
    Uint32 missing = flags & ~SDL_WasInit(flags);
    if (missing == 0) return true;
    SdlLeakIgnore ignore;
    return SDL_InitSubSystem(missing) == 0;
}

}  // namespace vs
