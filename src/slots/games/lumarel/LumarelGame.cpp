#include "slots/games/lumarel/LumarelGame.h"

#include "slots/games/lumarel/LumarelProperties.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "slots/games/lumarel/art/LumarelArt.h"

namespace vs {

LumarelGame::LumarelGame(GameClient& holder, GameProperties& record)
    : SlotGamePage(holder, lumarelRules(), record) {}

GameEntry lumarelEntry() {
    GameEntry g;
    g.id = 1;
    g.rating = 2;
    g.key = "lumarel";
    g.rules = &lumarelRules;
    g.makeProperties = &makeRecordOf<LumarelProperties>;
    g.makePage = &SlotGamePage::make<LumarelGame>;
    g.defineArt = &registerLumarelArt;
    g.tile = {"lobby/game_lumarel.svg", "FRUITY WILDS"};
    g.cues = lumarelCues();
    return g;
}

}  // namespace vs
