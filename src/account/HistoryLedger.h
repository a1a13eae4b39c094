#pragma once
// The ledger that the history alone proves: entries follow each other by
// number, and every entry's balance after is the next one's balance before,
// since every move of the balance is an entry of its own. A move that came
// while a round was under way (a weekly bonus over a waiting win) takes the
// number after the round's and names the round; the round's balance after
// holds it, so the next entry follows from the round.

#include <cstdint>
#include <vector>

#include "platform/core/StoreBackend.h"

namespace vs {

// The detail that names the round a move of the balance came inside of.
inline constexpr const char* kInsideRoundDetail = "round";

struct LedgerBreak {
    std::int64_t seq = 0;         // the entry whose balance after ...
    std::int64_t after = 0;
    std::int64_t nextSeq = 0;     // ... is not the next one's balance before
    std::int64_t nextBefore = 0;
};

struct LedgerCheck {
    int links = 0;                  // pairs of entries with consecutive numbers
    int gaps = 0;                   // places where numbers are missing (kept rows only, a history begun afresh)
    std::vector<LedgerBreak> breaks;
    bool holds() const { return breaks.empty(); }
};

// rows: by number, oldest first.
LedgerCheck checkLedger(const std::vector<HistoryRow>& rows);

}  // namespace vs
