/*
 * Keeps the slot games in one constant table, each row tying a key to the function that gives the
 * game's rules and to one that builds its round record. The whole table and the search by key both
 * hand out the static rows themselves, so a pointer or view stays good for the whole run.
 */
#include "slots/games/GameCatalog.h"

#include "slots/games/brasko/BraskoProperties.h"
#include "slots/games/brasko/BraskoTables.h"
#include "slots/games/dukarim/DukarimProperties.h"
#include "slots/games/dukarim/DukarimTables.h"
#include "slots/games/fervelo/FerveloProperties.h"
#include "slots/games/fervelo/FerveloTables.h"
#include "slots/games/lumarel/LumarelProperties.h"
#include "slots/games/lumarel/LumarelTables.h"
#include "slots/games/tessaril/TessarilProperties.h"
#include "slots/games/tessaril/TessarilTables.h"
#include "slots/games/varento/VarentoProperties.h"
#include "slots/games/varento/VarentoTables.h"

namespace vs {

namespace {
// Each instantiation has the same signature whatever the record class, which lets one column of
// the table point at all of them.
template <class P>
std::unique_ptr<GameProperties> make(GameProperties::SaveHandler h, RandomContext& rng) {
    return std::make_unique<P>(std::move(h), rng);
}

const GameEntry kGames[] = {
    {"lumarel", &lumarelRules, &make<LumarelProperties>},
    {"fervelo", &ferveloRules, &make<FerveloProperties>},
    {"varento", &varentoRules, &make<VarentoProperties>},
    {"tessaril", &tessarilRules, &make<TessarilProperties>},
    {"brasko", &braskoRules, &make<BraskoProperties>},
    {"dukarim", &dukarimRules, &make<DukarimProperties>},
};
}  // namespace

std::span<const GameEntry> gameCatalog() { return kGames; }

// A linear search with an exact, case-sensitive match.
const GameEntry* findGame(std::string_view key) {
    for (const auto& g : kGames)
        if (g.key == key) return &g;
    return nullptr;
}

}  // namespace vs
