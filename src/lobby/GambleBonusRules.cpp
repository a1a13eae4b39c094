#include "lobby/GambleBonusRules.h"

#include <algorithm>

#include "account/Terminal.h"

namespace vs::gamble {

Chances chancesFor(std::int64_t stake, int denomination, double percentage) {
    if (stake * denomination > 10000) return Chances{percentage / 2, percentage / 4};
    return Chances{65, 31};
}

Outcome play(std::int64_t stake, int denomination, double pool, double percentage, Choice choice,
             const RangeDraw& draw) {
    Outcome out;
    const std::int64_t units = stake * denomination;
    const std::int64_t gain = choice.isSuit() ? 3 * units : units;
    // A stake of nothing has nothing to win: it is lost, so an All In of an
    // empty balance can never lengthen the streak.
    if (static_cast<double>(gain) > pool || stake <= 0) {
        out.forcedLoss = true;
    } else {
        const Chances c = chancesFor(stake, denomination, percentage);
        const int r = draw(1, 100);
        out.won = r < (choice.isSuit() ? c.suit : c.colour);
    }
    out.newWin = out.won ? stake * (choice.isSuit() ? 4 : 2) : 0;

    if (!choice.isSuit()) {
        const int shownColour = out.won ? choice.colour : 1 - choice.colour;
        out.card = shownColour * 2 + draw(0, 1);
    } else if (out.won) {
        out.card = choice.suit;
    } else {
        const int d = draw(0, 2);
        out.card = d == choice.suit ? d + 1 : d;
    }
    return out;
}

std::int64_t settle(Terminal& account, std::int64_t stake, Choice choice, const Outcome& outcome, bool fromLobby) {
    const std::int64_t units = account.unitsOf(stake);
    const std::int64_t before = account.credits();
    const std::int64_t gain = choice.isSuit() ? 3 * units : units;
    std::int64_t target = outcome.won ? before + gain : before - units;
    // A balance at its ceiling takes less than the gain: the pool pays only
    // what the credits took, and the stake grows by that much.
    const std::int64_t credited = outcome.won ? std::min(target, std::int64_t{2147483647}) - before : 0;
    if (outcome.won) {
        account.maxWin -= static_cast<double>(credited);
        account.meters.gambleOut += credited;
    } else {
        account.maxWin += 0.95 * static_cast<double>(units);
        account.meters.gambleIn += units;
    }
    if (fromLobby) account.allinCounter = outcome.won ? account.allinCounter + 1 : 0;
    account.setCredits(target);
    // The record is saved with the credits; an unchanged balance (a stake of
    // nothing) still saves the new pool and streak.
    if (account.credits() == before) account.onSave();
    if (!outcome.won) return 0;
    return stake + credited / account.denomination;
}

}  // namespace vs::gamble
