#pragma once
// Pilot, a throwaway game that lives only in the catalog test: a tiny table
// set on the reference rules, its record, page and art, and one catalog entry
// that lists it. Nothing else in the code base knows it.

#include "slots/engine/GameEntry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs::test {

inline constexpr int kPilotId = 99;

const GameRules& pilotRules();

class PilotProperties : public GameProperties {
public:
    PilotProperties(SaveHandler saveHandler, RandomContext& rng);
};

class PilotGame : public SlotGamePage {
public:
    PilotGame(GameClient& holder, GameProperties& record);
};

GameEntry pilotEntry();

}  // namespace vs::test
