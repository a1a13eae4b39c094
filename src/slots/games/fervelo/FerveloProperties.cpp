/*
 * Builds the round record on the shared base, then has Fervelo's rules draw its starting slots
 * from the same generator.
 */
#include "slots/games/fervelo/FerveloProperties.h"

#include "slots/engine/RandomContext.h"
#include "slots/games/fervelo/FerveloTables.h"

namespace vs {

FerveloProperties::FerveloProperties(SaveHandler saveHandler, RandomContext& rng)
    : GameProperties(std::move(saveHandler), 5, true, rng) {
    slots = ferveloRules().getRandomNullSlots(rng);
}

}  // namespace vs
