#pragma once
// The Dukarim game: the Lumarel mathematics with its own cues and timings.

#include <vector>

#include "client/SoundCues.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/GameTables.h"

namespace vs {

GameTables makeDukarimTables();
const GameRules& dukarimRules();
// The cues only Dukarim plays.
const std::vector<CueInfo>& dukarimCues();

}  // namespace vs
