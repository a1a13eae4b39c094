#pragma once
// Round record of the Varento game.

#include "slots/engine/GameProperties.h"

namespace vs {

class VarentoProperties : public GameProperties {
public:
    explicit VarentoProperties(SaveHandler saveHandler);
    VarentoProperties(SaveHandler saveHandler, RandomContext& rng);
};

}  // namespace vs
