#pragma once
// The slot games of the app, one catalog line each. The account builds their
// round records in this order; the lobby shows them by their rating.

#include <string_view>
#include <vector>

#include "slots/engine/GameEntry.h"

namespace vs {

const std::vector<GameEntry>& gameCatalog();
// nullptr when no game has that key.
const GameEntry* findGame(std::string_view key);
// Lists every game of the catalog in the app's catalog (once is enough; again
// changes nothing).
void listCatalogGames();

}  // namespace vs
