#include "slots/engine/art/SlotsArt.h"

namespace vs {

void registerSlotsArt() {}

}  // namespace vs
