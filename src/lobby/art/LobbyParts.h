#pragma once
// The parts of the lobby art, each defined by its own file.

namespace vs {
void registerLobbyPageArt();   // the page and its buttons
void registerLobbyTileArt();   // game tiles, game pictures, coming-soon overlay
}  // namespace vs
