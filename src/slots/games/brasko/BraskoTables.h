#pragma once
// The Brasko game: three reels, five lines of three equal symbols, prevalent
// symbols per reel, and a field bonus that doubles a whole field of 1 to 4.

#include "slots/engine/StackedRules.h"

namespace vs {

GameTables makeBraskoTables();
const GameRules& braskoRules();

}  // namespace vs
