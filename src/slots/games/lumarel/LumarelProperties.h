#pragma once
// Round record of the Lumarel game.

#include "slots/engine/GameProperties.h"

namespace vs {

class LumarelProperties : public GameProperties {
public:
    LumarelProperties(SaveHandler saveHandler, RandomContext& rng);
};

}  // namespace vs
