/*
 * Fills a new round record's slots from the game's shared rules, so it holds symbols before any
 * spin.
 */
#include "slots/games/tessaril/TessarilProperties.h"

#include "slots/engine/RandomContext.h"
#include "slots/games/tessaril/TessarilTables.h"

namespace vs {

TessarilProperties::TessarilProperties(SaveHandler saveHandler, RandomContext& rng)
    : GameProperties(std::move(saveHandler), 9, false, rng) {
    slots = tessarilRules().getRandomNullSlots(rng);
}

}  // namespace vs
