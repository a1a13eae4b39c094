#include "slots/games/fervelo/FerveloGame.h"

#include "slots/games/fervelo/FerveloProperties.h"
#include "slots/games/fervelo/FerveloTables.h"
#include "slots/games/fervelo/art/FerveloArt.h"

namespace vs {

// The game has no free games and thus no bonus cues of its own.
FerveloGame::FerveloGame(GameClient& holder, GameProperties& record)
    : SlotGamePage(holder, ferveloRules(), record) {}

GameEntry ferveloEntry() {
    return slotGameEntry<FerveloGame, FerveloProperties>(
        {.id = 10, .rating = 1, .key = "fervelo", .rules = &ferveloRules, .defineArt = &registerFerveloArt,
         .tile = {"lobby/game_fervelo.svg", "BLAZING SEVENS"}, .cues = {}});
}

}  // namespace vs
