#pragma once
// Round record of the Brasko game.

#include "slots/engine/GameProperties.h"

namespace vs {

class BraskoProperties : public GameProperties {
public:
    explicit BraskoProperties(SaveHandler saveHandler);
};

}  // namespace vs
