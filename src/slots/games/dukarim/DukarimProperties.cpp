/*
 * Builds the round record on the shared base, then has Dukarim's rules draw its starting slots
 * from the same generator.
 */
#include "slots/games/dukarim/DukarimProperties.h"

#include "slots/engine/RandomContext.h"
#include "slots/games/dukarim/DukarimTables.h"

namespace vs {

DukarimProperties::DukarimProperties(SaveHandler saveHandler, RandomContext& rng)
    : GameProperties(std::move(saveHandler), 9, false, rng) {
    slots = dukarimRules().getRandomNullSlots(rng);
}

}  // namespace vs
