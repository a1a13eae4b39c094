#include "platform/sdl/StartupError.h"

#include <SDL.h>

namespace vs {

void reportStartupError(LogSink& log, const std::string& why) {
    const std::string text = "Varento Slots could not start: " + why;
    log.error("startup", text);
    // Works before SDL is initialised; fails fast when no display answers.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Varento Slots", text.c_str(), nullptr);
}

}  // namespace vs
