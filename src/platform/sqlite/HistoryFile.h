#pragma once
// The round history of a properties database, read without writing to it or
// beside it: for tools that look at a player's folder, also while the game
// runs. SQLite reads a private copy of the database and its write-ahead log.

#include <string>
#include <vector>

#include "platform/core/StoreBackend.h"

namespace vs {

struct HistoryFileRead {
    std::vector<HistoryRow> rows;  // oldest first
    bool hasTable = false;         // false: the database holds no round history
    std::string error;             // set when the file or its table does not read
};

// Every row of the database file at path.
HistoryFileRead readHistoryFile(const std::string& path);

}  // namespace vs
