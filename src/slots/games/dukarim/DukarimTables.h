#pragma once
// The Dukarim game: the Lumarel mathematics with its own cues and timings.

#include "slots/engine/GameRules.h"
#include "slots/engine/GameTables.h"

namespace vs {

GameTables makeDukarimTables();
const GameRules& dukarimRules();

}  // namespace vs
