/*
 * Builds the round record on the shared base, then has Lumarel's rules draw its starting slots
 * from the same generator.
 */
#include "slots/games/lumarel/LumarelProperties.h"

#include "slots/engine/RandomContext.h"
#include "slots/games/lumarel/LumarelTables.h"

namespace vs {

LumarelProperties::LumarelProperties(SaveHandler saveHandler, RandomContext& rng)
    : GameProperties(std::move(saveHandler), 9, false, rng) {
    slots = lumarelRules().getRandomNullSlots(rng);
}

}  // namespace vs
