#pragma once
// Round record of the Fervelo game: all five lines, always.

#include "slots/engine/GameProperties.h"

namespace vs {

class FerveloProperties : public GameProperties {
public:
    FerveloProperties(SaveHandler saveHandler, RandomContext& rng);
};

}  // namespace vs
