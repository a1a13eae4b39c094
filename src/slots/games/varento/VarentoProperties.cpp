/*
 * Gives a new round record its first symbols from the Varento rules, before any spin has been
 * drawn.
 */
#include "slots/games/varento/VarentoProperties.h"

#include "slots/engine/RandomContext.h"
#include "slots/games/varento/VarentoTables.h"

namespace vs {

VarentoProperties::VarentoProperties(SaveHandler saveHandler, RandomContext& rng)
    : GameProperties(std::move(saveHandler), 9, false, rng) {
    slots = varentoRules().getRandomNullSlots(rng);
}

}  // namespace vs
