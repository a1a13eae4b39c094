#pragma once
// Initialises SDL subsystems. SDL's video start-up keeps a few allocations of
// the system libraries it loads (D-Bus) until the process ends; they are not
// ours, so the leak checker of sanitized builds is told to ignore them.

#include <cstdint>

#include "platform/core/LogSink.h"

namespace vs {

// SDL_InitSubSystem(flags) for those not yet running; false on failure (see SDL_GetError).
bool initSdl(std::uint32_t flags);

// SDL's own messages (SDL_Log) go to log from now on, at their level; so do
// those of the Wayland client library SDL loads when it looks for a Wayland
// display, which would otherwise print to stderr past the log ("error:
// XDG_RUNTIME_DIR is invalid ...").
void sendSdlLogTo(LogSink& log);

// Allocations made while one of these lives are not reported as leaks.
class SdlLeakIgnore {
public:
    SdlLeakIgnore();
    ~SdlLeakIgnore();
    SdlLeakIgnore(const SdlLeakIgnore&) = delete;
    SdlLeakIgnore& operator=(const SdlLeakIgnore&) = delete;
};

}  // namespace vs
