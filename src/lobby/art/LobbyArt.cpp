/*
 * Registers the page's clip classes first, then those of the tiles.
 */
#include "lobby/art/LobbyArt.h"

#include "lobby/art/LobbyParts.h"

namespace vs {

void registerLobbyArt() {
    registerLobbyPageArt();
    registerLobbyTileArt();
}

}  // namespace vs
