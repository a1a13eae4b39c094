#pragma once
// The round history table on SQLite: its layout, the check that tells a usable
// table from a missing or damaged one, the rebuild, and the statements that
// write and read its rows. Shared by the store's worker and the read-only
// reader of the history tool.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/StoreBackend.h"

struct sqlite3;

namespace vs::historytable {

inline constexpr const char* kTable = "round_history";
inline constexpr const char* kVersionTable = "round_history_version";
// The layout's own version, kept in its own table: a table of another version
// is made afresh.
inline constexpr int kVersion = 1;

enum class State { usable, missing, damaged };
struct Check {
    State state = State::usable;
    std::string why;  // when damaged
};
// Columns, version and pages of the table.
Check check(sqlite3* db);

// Makes the table empty: drops what is there, also a table whose pages no
// longer read (its schema entry is unlinked and the file vacuumed), and
// creates it anew. inTransaction: only what runs inside an open transaction
// (no vacuum). "" on success, else the error.
std::string rebuild(sqlite3* db, bool inTransaction = false);
std::string create(sqlite3* db);

// Inserts (replacing the row of the same seq) every row. An SQLite result
// code: SQLITE_OK on success; error gets its text.
int write(sqlite3* db, const std::vector<HistoryRow>& rows, std::string& error);

// A kind of rows and its game: the rows kept to a number together.
using Group = std::pair<std::string, std::string>;
// Deletes at most step of the group's oldest rows beyond its newest `kept`;
// deleted says how many went (fewer than step: the group is within its
// limit). Each step needs room for only its own pages, so a history far over
// its limit is trimmed without ever needing much free space at once.
int trimStep(sqlite3* db, const Group& group, int kept, int step, int& deleted, std::string& error);
// Whether the group holds more than kept rows (true too when that cannot be told).
bool overLimit(sqlite3* db, const Group& group, int kept);

// The newest perGame rows of each kind and game, oldest first.
int readRecent(sqlite3* db, int perGame, std::vector<HistoryRow>& out, std::int64_t& lastSeq, std::string& error);
// Every row, oldest first.
int readAll(sqlite3* db, std::vector<HistoryRow>& out, std::string& error);

// A fault of the file or the machine (full disk, I/O, a lock) rather than of
// the table: the save must fail and be tried again with its rows.
bool isStorageFault(int rc);

}  // namespace vs::historytable
