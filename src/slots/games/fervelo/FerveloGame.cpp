#include "slots/games/fervelo/FerveloGame.h"

#include "slots/games/fervelo/FerveloProperties.h"
#include "slots/games/fervelo/FerveloTables.h"
#include "slots/games/fervelo/art/FerveloArt.h"

namespace vs {

// The game has no free games and thus no bonus cues of its own.
FerveloGame::FerveloGame(GameClient& holder, GameProperties& record)
    : SlotGamePage(holder, ferveloRules(), record) {}

GameEntry ferveloEntry() {
    GameEntry g;
    g.id = 10;
    g.rating = 1;
    g.key = "fervelo";
    g.rules = &ferveloRules;
    g.makeProperties = &makeRecordOf<FerveloProperties>;
    g.makePage = &SlotGamePage::make<FerveloGame>;
    g.defineArt = &registerFerveloArt;
    g.tile = {"lobby/game_fervelo.svg", "BLAZING SEVENS"};
    return g;
}

}  // namespace vs
