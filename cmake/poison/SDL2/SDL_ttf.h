// Found first on the include path of the game's core libraries.
#error "SDL is reached only through src/platform/sdl: game logic and the core libraries use the platform interfaces"
