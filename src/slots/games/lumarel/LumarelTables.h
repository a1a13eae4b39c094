#pragma once
// The Lumarel game: the reference table set, run by the engine's default rules.

#include "slots/engine/GameRules.h"
#include "slots/engine/GameTables.h"

namespace vs {

GameTables makeLumarelTables();
const GameRules& lumarelRules();

}  // namespace vs
