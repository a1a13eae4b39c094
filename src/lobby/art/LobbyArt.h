#pragma once
// Clip classes of the lobby: the page, the game tiles, the card-bonus and All-In buttons.

namespace vs {
void registerLobbyArt();
}  // namespace vs
