#pragma once
// The Fervelo game page: the slot page with Fervelo's tables and record. Five
// fixed lines, so no line buttons and no line texts; no free games.

#include "slots/engine/GameEntry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

class FerveloGame : public SlotGamePage {
public:
    FerveloGame(GameClient& holder, GameProperties& record);
};

// Fervelo in the game catalog.
GameEntry ferveloEntry();

}  // namespace vs
