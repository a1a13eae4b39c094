/*
 * Registers the shared art once per process and each game's art when its key first turns up in the
 * catalog, so a repeated call adds only newly listed games.
 */
#include "app/ArtCatalog.h"

#include <set>
#include <string>

#include "client/GameCatalog.h"
#include "client/art/ClientArt.h"
#include "lobby/art/CardsBonusArt.h"
#include "lobby/art/GambleBonusArt.h"
#include "lobby/art/LobbyArt.h"
#include "slots/engine/art/SlotsArt.h"
#include "slots/games/ShippedGames.h"

namespace vs {

void registerAllArt() {
    listShippedGames();
    static bool sharedDone = false;
    if (!sharedDone) {
        sharedDone = true;
        registerClientArt();
        registerCardsBonusArt();
        registerGambleBonusArt();
        registerSlotsArt();
    }
    // Each listed game's classes once; the lobby's tiles follow the catalog.
    static std::set<std::string> gamesDone;
    // The insert is tested first, so a key counts as done even when its listing has no defineArt.
    for (const GameListing& game : GameCatalog::games())
        if (gamesDone.insert(game.key).second && game.defineArt) game.defineArt();
    registerLobbyArt();
}

}  // namespace vs
