#pragma once
// Round record of the Fervelo game.

#include "slots/engine/GameProperties.h"

namespace vs {

class FerveloProperties : public GameProperties {
public:
    explicit FerveloProperties(SaveHandler saveHandler);
};

}  // namespace vs
