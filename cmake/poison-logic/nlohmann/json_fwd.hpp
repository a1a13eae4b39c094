// Found first on the include path of the slot engine and the games.
#error "JSON is read and written below the game logic (the account, the tools): the slot engine and the games take plain values"
