#include "slots/games/lumarel/art/LumarelArt.h"

namespace vs {

void registerLumarelArt() {}

}  // namespace vs
