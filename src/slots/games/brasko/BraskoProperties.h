#pragma once
// Round record of the Brasko game: five lines, a nine-symbol screen.

#include "slots/engine/GameProperties.h"

namespace vs {

class BraskoProperties : public GameProperties {
public:
    BraskoProperties(SaveHandler saveHandler, RandomContext& rng);
};

}  // namespace vs
