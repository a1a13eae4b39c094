#pragma once
// The presentation table of a game: the cue of each single win and how long
// the presentation waits on it, as the carried cues last.

#include <vector>

#include "client/SoundCues.h"
#include "slots/engine/GameTables.h"

namespace vs {

// Fills combsSounds, combsTimeouts and ringCueIndexes: the shared win cues,
// then the presentation cues among the game's own cues, then the three ring
// cues, which so stand last.
void setPresentationCues(GameTables& tables, const std::vector<CueInfo>& ownCues = {});

}  // namespace vs
