#pragma once
// What the account has moved since its meters began, kept as trusted machines
// keep theirs. Every money path adds to its meter before it changes the
// balance, so the save that the change makes carries both; at start-up the
// meters must explain the balance and the pool from where they began.

#include <cstdint>
#include <optional>
#include <string>

namespace vs {

struct AccountMeters {
    std::int64_t staked = 0;     // slot bets, account units
    std::int64_t won = 0;        // slot wins collected into the balance
    std::int64_t cardPrizes = 0;
    std::int64_t gambleIn = 0;   // gamble-page stakes lost to the bank
    std::int64_t gambleOut = 0;  // gamble-page gains the bank paid
    std::int64_t bonuses = 0;    // notification bonuses
    std::int64_t rounds = 0;     // paid spins
    // Wins a save had counted as won (shown, not yet collected) that the
    // balance then never took: lost in a double-up, or cut at the balance
    // ceiling. Kept apart so that "won" never goes back.
    std::int64_t winsLost = 0;
    // The balance and the pool when the meters began.
    std::int64_t startCredits = 0;
    double startPool = 0;

    // Meters that begin now, at this balance and pool.
    static AccountMeters startingAt(std::int64_t credits, double pool);

    // "2#staked#won#cards#gambleIn#gambleOut#bonuses#rounds#startCredits#startPool#winsLost"
    std::string toString() const;
    // None when the text is not exactly such a record, or one of version 1
    // (the same without winsLost, which reads as 0).
    static std::optional<AccountMeters> parse(const std::string& text);

    // What the balance and the pool must be after what the meters counted;
    // percentage is the pool's share of a stake.
    std::int64_t expectedCredits() const;
    double expectedPool(double percentage) const;
    // A description of where the balance or the pool departs from the meters;
    // none when both agree.
    std::optional<std::string> mismatch(std::int64_t credits, double pool, double percentage) const;

    bool operator==(const AccountMeters&) const = default;
};

// The money paths of the engine and the side games work on any account type;
// only one that keeps meters counts.
template <class Account>
AccountMeters* metersOf(Account& account) {
    if constexpr (requires { account.meters; }) {
        return &account.meters;
    } else {
        return nullptr;
    }
}

}  // namespace vs
