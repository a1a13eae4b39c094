#include "lobby/GambleBonusRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "account/Terminal.h"

namespace vs::gamble {

Chances chancesFor(std::int64_t stake, int denomination, double percentage) {
    if (stake * denomination > 10000) return Chances{percentage / 2, percentage / 4};
    return Chances{65, 31};
}

const char* suitName(int suit) {
    static const char* const names[] = {"diamonds", "hearts", "clubs", "spades"};
    return suit >= 0 && suit < 4 ? names[suit] : "none";
}

std::string choiceName(Choice choice) {
    if (choice.isSuit()) return suitName(choice.suit);
    return choice.colour == Red ? "red" : "black";
}

std::int64_t gainOf(std::int64_t stake, int denomination, bool suit) {
    const std::int64_t units = stake * denomination;
    return suit ? 3 * units : units;
}

std::int64_t coveredStake(double pool, int denomination, bool suit) {
    const double perCredit = static_cast<double>(gainOf(1, denomination, suit));
    if (!(pool > 0) || !(perCredit > 0)) return 0;
    if (std::isinf(pool)) return std::numeric_limits<std::int64_t>::max();
    // The rule compares the gain with the pool: the largest stake passes it.
    std::int64_t s = static_cast<std::int64_t>(std::floor(pool / perCredit));
    while (s > 0 && static_cast<double>(gainOf(s, denomination, suit)) > pool) --s;
    while (static_cast<double>(gainOf(s + 1, denomination, suit)) <= pool) ++s;
    return s;
}

Outcome play(std::int64_t stake, int denomination, double pool, double percentage, Choice choice,
             const RangeDraw& draw) {
    Outcome out;
    const std::int64_t gain = gainOf(stake, denomination, choice.isSuit());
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
    const std::int64_t gain = gainOf(stake, account.denomination, choice.isSuit());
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
