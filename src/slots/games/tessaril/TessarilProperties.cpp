#include "slots/games/tessaril/TessarilProperties.h"

namespace vs {

// The start screen is a no-win screen of this game's draw, filled in by the game's tables.
TessarilProperties::TessarilProperties(SaveHandler saveHandler)
    : GameProperties(std::move(saveHandler), 9, false) {}

}  // namespace vs
