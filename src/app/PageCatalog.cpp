#include "app/PageCatalog.h"

#include "client/GameCatalog.h"
#include "lobby/CardsBonus.h"
#include "lobby/GambleBonus.h"
#include "lobby/GameSelectorMc.h"
#include "lobby/PlaceholderPages.h"
#include "slots/games/ShippedGames.h"

namespace vs {

void registerAllPages() {
    listShippedGames();
    registerLobbyPages();
    for (const GameListing& game : GameCatalog::games())
        if (game.makePage) PageRegistry::define(game.pageClass(), game.makePage);
    registerCardsBonusPage();
    registerGambleBonusPage();
    // Last, so that every real page registered above keeps its class name.
    registerPlaceholderPages();
}

}  // namespace vs
