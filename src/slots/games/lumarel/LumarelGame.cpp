/*
 * Joins the shared slot page with this game's rules, round record, art and cues in one catalog
 * entry; the page class adds no behaviour of its own beyond choosing the rules.
 */
#include "slots/games/lumarel/LumarelGame.h"

#include "slots/games/lumarel/LumarelProperties.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "slots/games/lumarel/art/LumarelArt.h"

namespace vs {

LumarelGame::LumarelGame(GameClient& holder, GameProperties& record)
    : SlotGamePage(holder, lumarelRules(), record) {}

GameEntry lumarelEntry() {
    return slotGameEntry<LumarelGame, LumarelProperties>(
        {.id = 1, .rating = 2, .key = "lumarel", .rules = &lumarelRules, .defineArt = &registerLumarelArt,
         .tile = {"lobby/game_lumarel.svg", "FRUITY WILDS"}, .cues = lumarelCues()});
}

}  // namespace vs
