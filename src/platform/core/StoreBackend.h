#pragma once
// The embedded SQL database behind the properties store. Statements run in the
// order they are issued on one connection; each completion is posted back to
// the event loop and carries a value or an error.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vs {

struct StoreCompletion {
    bool ok = true;
    std::string error;                 // set when !ok
    std::optional<std::string> value;  // a read's value; nullopt when no row
    std::optional<std::string> name;   // a read's row name, when a row was found
};

struct StoreRow {
    std::string name;
    std::string value;
};

class StoreBackend {
public:
    virtual ~StoreBackend() = default;
    using Done = std::function<void(const StoreCompletion&)>;

    // Opens (creating if needed) the database file at path. A file that cannot be
    // opened or is not a database is moved aside and a fresh one made; the
    // completion is an error only when even the fresh one cannot be made.
    virtual void open(const std::string& path, Done done) = 0;
    // CREATE TABLE IF NOT EXISTS properties (name TEXT PRIMARY KEY, value TEXT)
    virtual void createTable(Done done) = 0;
    // SELECT name, value FROM properties WHERE name = ? (bound), one row at most.
    virtual void read(const std::string& name, Done done) = 0;
    // REPLACE INTO properties (name, value) VALUES (?, ?) (bound).
    virtual void write(const std::string& name, const std::string& value, Done done) = 0;
    // Replaces every row in one transaction: either all of them are stored or,
    // on an error, none is and what was stored before stays whole.
    virtual void writeRows(std::vector<StoreRow> rows, Done done) = 0;
    virtual bool isOpen() const = 0;
};

}  // namespace vs
