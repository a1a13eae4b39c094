/*
 * Starts a slot game's round record with its line settings and six double-up cards, each drawn
 * from 0 to 3.
 */
#include "slots/engine/GameProperties.h"

#include "slots/engine/RandomContext.h"

namespace vs {

GameProperties::GameProperties(SaveHandler handler, int lines, bool fixedLines, RandomContext& rng)
    : RoundRecord(std::move(handler)), _lines(lines), fixedLines_(fixedLines) {
    gambleIcons.reserve(6);
    for (int i = 0; i < 6; ++i) gambleIcons.push_back(rng.randRange(0, 3, true));
}

}  // namespace vs
