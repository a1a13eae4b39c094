#pragma once
// The round records of the catalog's games, as the app's account builds them,
// for tests that build an account of their own.

#include <vector>

#include "account/RoundRecord.h"
#include "client/GameCatalog.h"
#include "slots/games/ShippedGames.h"

namespace vs::test {

inline std::vector<RoundRecordType> catalogRecordTypes() {
    listShippedGames();
    return GameCatalog::recordTypes();
}

}  // namespace vs::test
