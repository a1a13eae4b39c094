#include "lobby/art/LobbyArt.h"

namespace vs {

void registerLobbyArt() {}

}  // namespace vs
