#include "slots/engine/GameProperties.h"

#include "slots/engine/RandomContext.h"

namespace vs {

GameProperties::GameProperties(SaveHandler handler, int lines, bool fixedLines)
    : GameProperties(std::move(handler), lines, fixedLines, appRandom()) {}

GameProperties::GameProperties(SaveHandler handler, int lines, bool fixedLines, RandomContext& rng)
    : saveHandler(std::move(handler)), _lines(lines), fixedLines_(fixedLines) {
    gambleIcons.reserve(6);
    for (int i = 0; i < 6; ++i) gambleIcons.push_back(rng.randRange(0, 3, true));
}

void GameProperties::setPaid(std::int64_t v) {
    if (v == _paid) return;
    _paid = v;
    if (saveHandler) saveHandler();
}

}  // namespace vs
