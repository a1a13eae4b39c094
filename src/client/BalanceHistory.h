#pragma once
// What the pages write into the account's history: the moment of an entry,
// and the entries of the balance's moves outside the games.

#include <cstdint>
#include <string>

#include "account/HistoryEntry.h"

namespace vs {

class Terminal;

struct HistoryStamp {
    std::int64_t time = 0;  // seconds since 1970-01-01 UTC
    bool server = false;    // the time server's clock; false: the machine's own
};
// Now: the server clock while it is synchronised, else the machine's clock.
HistoryStamp historyNow();
void stampNow(HistoryEntry& entry);

// An entry's time as the player reads it, in the machine's time zone: "24.12. 14:03".
std::string historyTimeText(std::int64_t time);

// Records a move of the balance outside the games that left it where it
// stands now, from `before`; the save that stores the move stores the entry.
void recordBalanceMove(Terminal& account, HistoryKind kind, std::int64_t before, HistoryDetail detail);

}  // namespace vs
