#include "slots/games/brasko/BraskoProperties.h"

namespace vs {

// The start screen is a no-win screen of this game's draw, filled in by the game's tables.
BraskoProperties::BraskoProperties(SaveHandler saveHandler)
    : GameProperties(std::move(saveHandler), 5, false) {}

}  // namespace vs
