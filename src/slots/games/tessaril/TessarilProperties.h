#pragma once
// Round record of the Tessaril game.

#include "slots/engine/GameProperties.h"

namespace vs {

class TessarilProperties : public GameProperties {
public:
    explicit TessarilProperties(SaveHandler saveHandler);
    int freeGamesTotal = 0;
    int freeGamesMulti = 2;
};

}  // namespace vs
