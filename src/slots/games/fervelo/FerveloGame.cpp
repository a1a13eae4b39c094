#include "slots/games/fervelo/FerveloGame.h"

#include "client/GameClient.h"
#include "slots/games/fervelo/FerveloTables.h"

namespace vs {

// The game has no free games and thus no bonus cues of its own.
FerveloGame::FerveloGame(GameClient& holder)
    : SlotGamePage(holder, ferveloRules(), holder.terminal().ferveloProperties, SlotGameCues{}) {}

SlotPageElements FerveloGame::pageElements() const {
    SlotPageElements e;
    e.lineTexts = false;
    e.bonusMessages = false;
    return e;
}

void registerFerveloGame() {
    PageRegistry::define("FerveloGame", [](GameClient& holder, const PageArgs&) {
        return SlotGamePage::create<FerveloGame>(holder);
    });
}

}  // namespace vs
