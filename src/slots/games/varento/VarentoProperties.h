#pragma once
// Round record of the Varento game.

#include "slots/engine/GameProperties.h"

namespace vs {

class VarentoProperties : public GameProperties {
public:
    VarentoProperties(SaveHandler saveHandler, RandomContext& rng);
};

}  // namespace vs
