#pragma once
// The money rules of a slot round: what the bet moves, how the result of a
// spin is chosen under the payout pool, and what the take moves. The account
// is any type with credits()/setCredits(), maxWin, percentage and
// denomination: the app passes its Terminal, a simulation its own ledger.

#include <algorithm>
#include <cstdint>

#include "account/AccountMeters.h"
#include "slots/engine/GameProperties.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/RandomContext.h"

namespace vs {

inline constexpr int kOutcomeSearchLimit = 1000;  // attempts beyond the first before giving up

struct SpinOutcome {
    bool forcedNoWin = false;   // the pooled draw fell in the forced no-win share
    bool poolEmpty = false;     // a paid spin on a pool below zero: no-win screen without a search
    bool fallback = false;      // every searched screen cost more than the pool
    int attempts = 0;           // screens drawn by the search
    bool triggered = false;     // the result awarded free games
    bool noWinScreen = false;   // the result is a no-win screen (forced, pool empty or fallback)
    std::int64_t win = 0;       // what this spin added to the record's paid, display credits
};

// Whether a no-win result draws the screen it lands on. The game always shows
// one; a simulation only counts the spin, since such a screen pays nothing and
// awards nothing.
enum class NoWinScreens { draw, skip };

// Decides the record's next result against the pool and records it: slots,
// paid, and any award of free games. The record's freeGames before the spin
// tells a free spin (above 0) from a paid one. With NoWinScreens::skip a
// no-win result leaves the record's slots as they were.
SpinOutcome getScrollingGameResult(const GameRules& rules, GameProperties& record, double maxWin,
                                   double percentage, int denomination, RandomContext& rng,
                                   NoWinScreens noWin = NoWinScreens::draw);

template <class Account>
SpinOutcome getScrollingGameResult(const GameRules& rules, GameProperties& record,
                                   const Account& account, RandomContext& rng,
                                   NoWinScreens noWin = NoWinScreens::draw) {
    return getScrollingGameResult(rules, record, account.maxWin, account.percentage,
                                  account.denomination, rng, noWin);
}

// Total bet of one spin in account units.
inline std::int64_t spinStake(const GameProperties& record, int denomination) {
    return static_cast<std::int64_t>(record.betPerLine) * record.lines() * denomination;
}

template <class Account>
bool canAffordBet(const Account& account, const GameProperties& record) {
    return account.credits() >= spinStake(record, account.denomination);
}

// The bet of a paid spin: the pool takes its share of the stake before the
// balance pays it, so the save that the balance change makes sees both.
// Nothing changes when the balance cannot cover the stake.
template <class Account>
bool placeBet(Account& account, GameProperties& record) {
    const std::int64_t stake = spinStake(record, account.denomination);
    if (account.credits() < stake) return false;
    account.maxWin += static_cast<double>(stake) * account.percentage / 100.0;
    if (AccountMeters* m = metersOf(account)) {
        m->staked += stake;
        m->rounds += 1;
    }
    account.setCredits(static_cast<std::int64_t>(account.credits()) - stake);
    record.isTaken = false;
    record.gamble = 0;
    return true;
}

// The take of the record's win. The record is marked taken and the pool
// lowered before the balance rises, so the save the balance change makes
// counts the win once. A win already taken is not paid again. A balance at
// its ceiling takes less than the win: the pool gives up only what it took.
template <class Account>
bool takeWin(Account& account, GameProperties& record) {
    if (record.isTaken) return false;
    record.isTaken = true;
    const std::int64_t before = account.credits();
    const std::int64_t room = std::max<std::int64_t>(0, std::int64_t{2147483647} - before);
    const std::int64_t amount = std::min(record.paid() * account.denomination, room);
    account.maxWin -= static_cast<double>(amount);
    if (AccountMeters* m = metersOf(account)) m->won += amount;
    account.setCredits(before + amount);
    return true;
}

}  // namespace vs
