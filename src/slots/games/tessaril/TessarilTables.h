#pragma once
// The Tessaril game: the bonus-wild rules with a free-games multiplier that
// grows with every award inside the bonus, which also restarts the count.

#include "slots/engine/BonusWildRules.h"

namespace vs {

GameTables makeTessarilTables();
const GameRules& tessarilRules();

}  // namespace vs
