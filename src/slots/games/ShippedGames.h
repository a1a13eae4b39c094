#pragma once
// The slot games the app ships, one line each. Listed, they are the game
// catalog's (client/GameCatalog.h) games: the account builds their round
// records in this order; the lobby shows them by their rating.

#include <string_view>
#include <vector>

#include "slots/engine/GameEntry.h"

namespace vs {

const std::vector<GameEntry>& shippedGames();
// nullptr when no game has that key.
const GameEntry* findShippedGame(std::string_view key);
// Lists every shipped game in the game catalog (once is enough; again changes
// nothing).
void listShippedGames();

}  // namespace vs
