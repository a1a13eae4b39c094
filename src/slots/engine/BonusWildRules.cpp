#include "slots/engine/BonusWildRules.h"

namespace vs {

GameRules::Options BonusWildRules::familyOptions(std::string bonusStopCue) {
    Options o;
    o.tail = SymbolDraw::TailRule::freeGamesOnly;
    o.bonusOnEvenReelsOnly = true;
    o.wildFactor = 1;
    o.bonusWildInFreeGames = true;
    o.bonusStopCue = std::move(bonusStopCue);
    return o;
}

BonusWildRules::BonusWildRules(GameTables tables, std::string bonusStopCue)
    : GameRules(std::move(tables), familyOptions(std::move(bonusStopCue))) {}

bool BonusWildRules::isNullScreen(const Screen& screen) const {
    // Scored as in free games too, so the screen stays a loss whatever mode shows it.
    return !awards(screen) && getWin(screen, lineCount(), 1) == 0;
}

WinList BonusWildRules::getWinList(const Screen& screen, int lines, int betPerLine, int multiplier,
                                   int freeGames) const {
    WinList list;
    for (int l = 0; l < lines; ++l) {
        const LineResult r = lineWinOf(screen, l, freeGames);
        if (r.pay <= 0) continue;
        // Single wins show the plain amount; a multiplier shows on top of it.
        list.actions.push_back({WinType::line, l + 1, static_cast<std::int64_t>(r.pay) * betPerLine, r.symbol, r.count});
        for (int k = 0; k < r.count; ++k) list.labels[static_cast<std::size_t>(position(l, k))] = 1;
    }
    if (awards(screen)) {
        list.actions.push_back({WinType::scatter, -1, 0, -1, 3});
        for (int p = 0; p < positions(); ++p)
            if (screen[static_cast<std::size_t>(p)] == tables_.bonusSlotIndex) list.labels[static_cast<std::size_t>(p)] = 1;
    }
    list.totalWin = static_cast<std::int64_t>(getWin(screen, lines, freeGames)) * betPerLine * multiplier;
    return list;
}

int BonusWildRules::cueIndex(const WinAction& action) const {
    if (action.type != WinType::line) return -1;  // the bonus action is silent and instant
    return GameRules::cueIndex(action);
}

bool BonusWildRules::applyTrigger(GameProperties& record, const Screen& screen) const {
    if (!awards(screen)) return false;
    record.freeGames += tables_.freeGames;
    return true;
}

}  // namespace vs
