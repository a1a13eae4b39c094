#pragma once
// The Fervelo game: five fixed lines without substitution, a scatter, stacked
// top symbols, no free games.

#include "slots/engine/StackedRules.h"

namespace vs {

GameTables makeFerveloTables();
const GameRules& ferveloRules();

}  // namespace vs
