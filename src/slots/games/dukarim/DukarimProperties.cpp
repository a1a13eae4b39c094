#include "slots/games/dukarim/DukarimProperties.h"

namespace vs {

// The start screen is a no-win screen of this game's draw, filled in by the game's tables.
DukarimProperties::DukarimProperties(SaveHandler saveHandler)
    : GameProperties(std::move(saveHandler), 9, false) {}

}  // namespace vs
