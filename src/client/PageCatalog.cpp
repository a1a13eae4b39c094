/*
 * Runs the registration function of the lobby, the games and the bonus pages, so that pages can be
 * made by class name. A new page needs its header and its call here, above the placeholders.
 */
#include "client/PageCatalog.h"

#include "lobby/CardsBonus.h"
#include "lobby/GameSelectorMc.h"
#include "lobby/GambleBonus.h"
#include "lobby/PlaceholderPages.h"
#include "slots/games/brasko/BraskoGame.h"
#include "slots/games/fervelo/FerveloGame.h"
#include "slots/games/dukarim/DukarimGame.h"
#include "slots/games/lumarel/LumarelGame.h"
#include "slots/games/tessaril/TessarilGame.h"
#include "slots/games/varento/VarentoGame.h"

namespace vs {

// Call this before the first page is made: a class not defined by then gives a placeholder page.
void registerAllPages() {
    registerLobbyPages();
    registerLumarelGame();
    registerDukarimGame();
    registerVarentoGame();
    registerTessarilGame();
    registerFerveloGame();
    registerBraskoGame();
    registerCardsBonusPage();
    registerGambleBonusPage();
    // Last, so that every real page registered above keeps its class name.
    registerPlaceholderPages();
}

}  // namespace vs
