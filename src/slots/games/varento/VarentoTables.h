#pragma once
// The Varento game: the bonus-wild rules with ten free games and no multiplier.

#include <vector>

#include "client/SoundCues.h"
#include "slots/engine/BonusWildRules.h"

namespace vs {

GameTables makeVarentoTables();
const GameRules& varentoRules();
// The cues only Varento plays.
const std::vector<CueInfo>& varentoCues();

}  // namespace vs
