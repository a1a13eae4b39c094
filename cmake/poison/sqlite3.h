// Found first on the include path of the game's core libraries.
#error "SQLite is reached only through src/platform/sqlite: game logic and the core libraries use the store backend"
