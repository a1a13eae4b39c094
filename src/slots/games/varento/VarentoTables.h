#pragma once
// The Varento game: the bonus-wild rules with ten free games and no multiplier.

#include "slots/engine/BonusWildRules.h"

namespace vs {

GameTables makeVarentoTables();
const GameRules& varentoRules();

}  // namespace vs
