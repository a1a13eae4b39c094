#include "platform/sdl/StartupError.h"

#include <SDL.h>

#include <cstdio>

namespace vs {

void reportStartupError(const std::string& why) {
    const std::string text = "Varento Slots could not start: " + why;
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    // Works before SDL is initialised; fails fast when no display answers.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Varento Slots", text.c_str(), nullptr);
}

}  // namespace vs
