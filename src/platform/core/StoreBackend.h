#pragma once
// The embedded SQL database behind the properties store. Statements run in the
// order they are issued on one connection; each completion is posted back to
// the event loop and carries a value or an error.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vs {

// One row of the round history table, kept beside the properties table: a
// finished round of a game, or a move of the balance outside the games (a card
// prize, a gamble-page result, a notification bonus). The texts are the
// account's own; the store only keeps them.
struct HistoryRow {
    std::int64_t seq = 0;        // unique per account and rising: the ledger's order
    std::string kind;            // "round", "cards", "gamble", "bonus"
    std::string game;            // the game's key; "" for the others
    std::int64_t time = 0;       // seconds since 1970-01-01 UTC
    std::string timeSource;      // "server" or "local"
    std::int64_t betPerLine = 0;
    std::int64_t lines = 0;
    std::int64_t denomination = 0;
    std::string screen;
    std::string wins;
    std::string gambles;
    std::string freeGames;
    std::string detail;
    std::int64_t win = 0;
    std::int64_t balanceBefore = 0;  // account units
    std::int64_t balanceAfter = 0;
    bool finished = false;       // false: the round was still under way at this save
    bool operator==(const HistoryRow&) const = default;
};

// Beyond this no history number is given or kept: far past any real account
// (a round a millisecond for a hundred thousand years), and far enough below
// the 64-bit limit that numbering on can never wrap. A stored number beyond
// it is a damaged history.
inline constexpr std::int64_t kHistorySeqLimit = std::int64_t{1} << 62;

struct StoreCompletion {
    bool ok = true;
    std::string error;                 // set when !ok
    std::optional<std::string> value;  // a read's value; nullopt when no row
    std::optional<std::string> name;   // a read's row name, when a row was found
    std::vector<HistoryRow> history;   // readHistory: oldest first
    std::int64_t lastSeq = 0;          // readHistory: the highest seq stored, 0 when none
};

struct StoreRow {
    std::string name;
    std::string value;
};

// What one transaction stores: property rows, replaced by name, and history
// rows, replaced by seq (so a save issued again writes each row once), after
// which each kind and game keeps only its newest historyKept rows.
struct StoreBatch {
    std::vector<StoreRow> rows;
    std::vector<HistoryRow> history;
    int historyKept = 100;
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    using Done = std::function<void(const StoreCompletion&)>;

    // Opens (creating if needed) the database file at path. A file that cannot be
    // opened or is not a database is moved aside and a fresh one made; the
    // completion is an error only when even the fresh one cannot be made.
    virtual void open(const std::string& path, Done done) = 0;
    // CREATE TABLE IF NOT EXISTS properties (name TEXT PRIMARY KEY, value TEXT),
    // and the round history table beside it. A history table that is missing or
    // damaged is made afresh, empty, with a log line; it never fails the call.
    virtual void createTable(Done done) = 0;
    // SELECT name, value FROM properties WHERE name = ? (bound), one row at most.
    virtual void read(const std::string& name, Done done) = 0;
    // REPLACE INTO properties (name, value) VALUES (?, ?) (bound).
    virtual void write(const std::string& name, const std::string& value, Done done) = 0;
    // Stores the batch in one transaction: either all of it is stored or, on an
    // error, none is and what was stored before stays whole. History rows that
    // a damaged history table cannot take are dropped with a log line rather
    // than fail the property rows.
    virtual void writeRows(StoreBatch batch, Done done) = 0;
    // The newest perGame history rows of each kind and game, oldest first, and
    // the highest seq stored.
    virtual void readHistory(int perGame, Done done) = 0;
    virtual bool isOpen() const = 0;
};

}  // namespace vs
