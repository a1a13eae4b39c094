#include "slots/games/fervelo/FerveloProperties.h"

namespace vs {

// The start screen is a no-win screen of this game's draw, filled in by the game's tables.
FerveloProperties::FerveloProperties(SaveHandler saveHandler)
    : GameProperties(std::move(saveHandler), 5, true) {}

}  // namespace vs
