#include "slots/games/lumarel/LumarelGame.h"

#include "client/GameClient.h"
#include "slots/games/lumarel/LumarelTables.h"

namespace vs {

LumarelGame::LumarelGame(GameClient& holder)
    : SlotGamePage(holder, lumarelRules(), holder.terminal().lumarelProperties,
                   SlotGameCues{"SoundLMBonusStart", "SoundLMBonusEnd"}) {}

void registerLumarelGame() {
    PageRegistry::define("LumarelGame", [](GameClient& holder, const PageArgs&) {
        return SlotGamePage::create<LumarelGame>(holder);
    });
}

}  // namespace vs
