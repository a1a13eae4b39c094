#pragma once
// Round record of the Dukarim game.

#include "slots/engine/GameProperties.h"

namespace vs {

class DukarimProperties : public GameProperties {
public:
    DukarimProperties(SaveHandler saveHandler, RandomContext& rng);
};

}  // namespace vs
