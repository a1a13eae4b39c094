#include "app/ArtCatalog.h"

#include "client/art/ClientArt.h"
#include "lobby/art/CardsBonusArt.h"
#include "lobby/art/GambleBonusArt.h"
#include "lobby/art/LobbyArt.h"
#include "slots/engine/art/SlotsArt.h"
#include "slots/games/brasko/art/BraskoArt.h"
#include "slots/games/fervelo/art/FerveloArt.h"
#include "slots/games/dukarim/art/DukarimArt.h"
#include "slots/games/lumarel/art/LumarelArt.h"
#include "slots/games/tessaril/art/TessarilArt.h"
#include "slots/games/varento/art/VarentoArt.h"

namespace vs {

void registerAllArt() {
    static bool done = false;
    if (done) return;
    done = true;
    registerClientArt();
    registerLobbyArt();
    registerCardsBonusArt();
    registerGambleBonusArt();
    registerSlotsArt();
    registerLumarelArt();
    registerDukarimArt();
    registerVarentoArt();
    registerTessarilArt();
    registerFerveloArt();
    registerBraskoArt();
}

}  // namespace vs
