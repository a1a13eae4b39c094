#pragma once
// The Lumarel game page: the slot page with Lumarel's tables and record.

#include "slots/engine/SlotGamePage.h"

namespace vs {

class LumarelGame : public SlotGamePage {
public:
    explicit LumarelGame(GameClient& holder);
};

// Defines the page class "LumarelGame".
void registerLumarelGame();

}  // namespace vs
