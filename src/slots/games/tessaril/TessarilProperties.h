#pragma once
// Round record of the Tessaril game.

#include "slots/engine/GameProperties.h"

namespace vs {

class TessarilProperties : public GameProperties {
public:
    TessarilProperties(SaveHandler saveHandler, RandomContext& rng);
    int freeGamesTotal = 0;  // free spins of the bonus under way, across awards
    int freeGamesMulti = 2;  // multiplier of free-game wins
};

}  // namespace vs
