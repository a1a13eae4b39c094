#pragma once
// The Lumarel game page: the slot page with Lumarel's tables and record.

#include "slots/engine/GameEntry.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

class LumarelGame : public SlotGamePage {
public:
    LumarelGame(GameClient& holder, GameProperties& record);
};

// Lumarel in the game catalog.
GameEntry lumarelEntry();

}  // namespace vs
