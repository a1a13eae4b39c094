#pragma once
// The catalog's games as the cases of a parameterised test, each case named
// after its game, so that a test of every game covers a game as soon as the
// catalog lists it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "slots/games/ShippedGames.h"

namespace vs::test {

inline std::vector<const GameEntry*> shippedGameCases() {
    std::vector<const GameEntry*> games;
    for (const GameEntry& g : shippedGames()) games.push_back(&g);
    return games;
}

// "Lumarel": the name of the game's tables.
inline std::string shippedGameName(const ::testing::TestParamInfo<const GameEntry*>& info) {
    return info.param->rules().tables().name;
}

}  // namespace vs::test
