/*
 * Starts the Brasko record with five lines and a screen that the Brasko rules draw from rng.
 */
#include "slots/games/brasko/BraskoProperties.h"

#include "slots/engine/RandomContext.h"
#include "slots/games/brasko/BraskoTables.h"

namespace vs {

BraskoProperties::BraskoProperties(SaveHandler saveHandler, RandomContext& rng)
    : GameProperties(std::move(saveHandler), 5, false, rng) {
    slots = braskoRules().getRandomNullSlots(rng);
}

}  // namespace vs
