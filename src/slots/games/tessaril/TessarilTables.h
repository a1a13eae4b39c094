#pragma once
// The Tessaril game: the bonus-wild rules with a free-games multiplier that
// grows with every award inside the bonus, which also restarts the count.

#include <vector>

#include "client/SoundCues.h"
#include "slots/engine/BonusWildRules.h"

namespace vs {

GameTables makeTessarilTables();
const GameRules& tessarilRules();
// The cues only Tessaril plays; SoundTSBonus is carried, though no page starts it.
const std::vector<CueInfo>& tessarilCues();

}  // namespace vs
