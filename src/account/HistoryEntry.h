#pragma once
// One entry of the account's history: a round of a slot game, from its bet to
// the end of its win, or a move of the balance outside the games (a card
// prize, a gamble-page result, a notification bonus). Each carries the balance
// before and after it, so that the ledger reads from the history alone: every
// entry's balance after is the next one's balance before. Stored as one row of
// the history table; its lists are JSON texts in their columns.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/core/StoreBackend.h"

namespace vs {

enum class HistoryKind { round, cards, gamble, bonus };
// "round", "cards", "gamble", "bonus".
const char* historyKindName(HistoryKind kind);
std::optional<HistoryKind> historyKindOf(std::string_view name);

// One single win of a screen, with the keys of a win action.
struct HistoryWin {
    std::string type;  // "line", "scatter", "field"
    int line = -1;
    std::int64_t win = 0;  // display credits
    int slot = -1;
    int slots = 0;
    bool operator==(const HistoryWin&) const = default;
};

// A landed screen: its symbols by position (reel * 3 + row), the positions
// that take part in a win, and its wins.
struct HistorySpin {
    std::vector<int> screen;
    std::vector<int> marked;
    std::vector<HistoryWin> wins;
    std::int64_t win = 0;
    bool operator==(const HistorySpin&) const = default;
};

// One double-up step: the colour chosen, the card shown, and the win after it.
struct HistoryGamble {
    std::string choice;  // "red", "black"
    std::string card;    // "hearts", "diamonds", "clubs", "spades"
    bool won = false;
    std::int64_t paid = 0;
    bool operator==(const HistoryGamble&) const = default;
};

// What an entry outside the games records, by name: a card's value, a choice.
using HistoryValue = std::variant<std::int64_t, std::string, bool>;
using HistoryDetail = std::vector<std::pair<std::string, HistoryValue>>;

struct HistoryEntry {
    std::int64_t seq = 0;
    HistoryKind kind = HistoryKind::round;
    std::string game;            // the game's key for a round; "" otherwise
    std::int64_t time = 0;       // seconds since 1970-01-01 UTC
    bool serverTime = false;     // the time server's clock; false: the machine's own
    int betPerLine = 0;
    int lines = 0;
    int denomination = 0;
    HistorySpin spin;            // the paid spin's screen
    int freeGamesAwarded = 0;
    int freeGamesPlayed = 0;
    std::vector<HistorySpin> freeSpins;
    std::vector<HistoryGamble> gambles;
    HistoryDetail detail;
    std::int64_t win = 0;        // what the round paid into the balance, display credits
    std::int64_t balanceBefore = 0;  // account units
    std::int64_t balanceAfter = 0;
    bool finished = false;       // false: still under way at the save that stored it
    bool operator==(const HistoryEntry&) const = default;
};

HistoryRow toHistoryRow(const HistoryEntry& e);
// None when a column does not read as this account writes it; why says which.
std::optional<HistoryEntry> fromHistoryRow(const HistoryRow& row, std::string* why = nullptr);
// The entry as one JSON object, with the table's column names as keys.
std::string historyJson(const HistoryEntry& e);

}  // namespace vs
