/*
 * Builds one list of game entries from the games' own entry functions, searches it by key and
 * passes it on to the game catalog.
 */
#include "slots/games/ShippedGames.h"

#include "slots/games/brasko/BraskoGame.h"
#include "slots/games/dukarim/DukarimGame.h"
#include "slots/games/fervelo/FerveloGame.h"
#include "slots/games/lumarel/LumarelGame.h"
#include "slots/games/tessaril/TessarilGame.h"
#include "slots/games/varento/VarentoGame.h"

namespace vs {

// Built on the first call and never changed after, so pointers from findShippedGame stay good.
const std::vector<GameEntry>& shippedGames() {
    static const std::vector<GameEntry> games = {
        lumarelEntry(),
        ferveloEntry(),
        varentoEntry(),
        tessarilEntry(),
        dukarimEntry(),
        braskoEntry(),
    };
    return games;
}

const GameEntry* findShippedGame(std::string_view key) {
    for (const auto& g : shippedGames())
        if (g.key == key) return &g;
    return nullptr;
}

// A key the catalog already knows is skipped, which makes a second call harmless.
void listShippedGames() {
    for (const GameEntry& g : shippedGames())
        if (!GameCatalog::byKey(g.key)) listGame(g);
    // The reference game opens for an id that no game has.
    GameCatalog::setFallback("lumarel");
}

}  // namespace vs
