#pragma once
// The six slot games by key: their rules and a way to make a round record.

#include <memory>
#include <span>
#include <string_view>

#include "slots/engine/GameProperties.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/RandomContext.h"

namespace vs {

struct GameEntry {
    std::string_view key;  // lower-case game name
    const GameRules& (*rules)();
    std::unique_ptr<GameProperties> (*makeProperties)(GameProperties::SaveHandler, RandomContext&);
};

std::span<const GameEntry> gameCatalog();
// nullptr when no game has that key.
const GameEntry* findGame(std::string_view key);

}  // namespace vs
