#pragma once
// The free card-bonus ticket on the server clock, one rule for the lobby's
// countdown and the card page's free ticket.

#include <cstdint>

#include "account/Terminal.h"

namespace vs {

namespace freeTicket {

constexpr std::int64_t kNoServerTime = -1;  // the clock is not synchronised (or was just stamped)
constexpr std::int64_t kReady = 0;

// The ticket's state at server time t (0: not synchronised): kNoServerTime,
// kReady, or the seconds left. A synchronised clock first repairs the stamp:
// never set (or stored as 0 by a pick without a clock) or in the future, it
// becomes t, which saves the account record.
std::int64_t update(CardsBonusProperties& record, std::int64_t serverTime, std::int64_t interval);

// The same, on the shared server clock and the shared interval.
std::int64_t updateNow(CardsBonusProperties& record);

// What update would show, leaving the stamp as it is: a stamp it would repair
// reads as kNoServerTime, as it does once repaired. For showing the clock the
// moment it is set, between the ticks that repair and save.
std::int64_t peek(const CardsBonusProperties& record, std::int64_t serverTime, std::int64_t interval);
std::int64_t peekNow(const CardsBonusProperties& record);

}  // namespace freeTicket

}  // namespace vs
