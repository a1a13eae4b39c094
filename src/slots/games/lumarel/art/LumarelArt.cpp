#include "slots/games/lumarel/art/LumarelArt.h"

#include "slots/games/lumarel/art/LumarelArtParts.h"

namespace vs {

void registerLumarelArt() {
    lumarel_art::defineSymbols();
    lumarel_art::definePage();
    lumarel_art::defineGamble();
    lumarel_art::defineInfoPages();
}

}  // namespace vs
