// Found first on the include path of the game's core libraries.
#error "curl is reached only through src/platform/curl: game logic and the core libraries use the http client"
