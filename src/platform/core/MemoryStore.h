#pragma once
// A store backend for fast tests: rows in a map, every completion posted to the
// loop like the real database does. Failures can be switched on to drive the
// store's error paths.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/core/StoreBackend.h"

namespace vs {

class MemoryStore : public StoreBackend {
public:
    explicit MemoryStore(EventLoop& loop);

    void open(const std::string& path, Done done) override;
    void createTable(Done done) override;
    void read(const std::string& name, Done done) override;
    void write(const std::string& name, const std::string& value, Done done) override;
    void writeRows(StoreBatch batch, Done done) override;
    void readHistory(int perGame, Done done) override;
    bool isOpen() const override { return open_; }

    // A non-empty text makes that operation complete with it as its error.
    // failWrite fails single writes and whole row sets alike.
    std::string failOpen, failCreateTable, failRead, failWrite;
    // With failRead set: above 0, only that many reads fail before reads work again.
    int failReadTimes = 0;
    // Fails readHistory alone.
    std::string failHistoryRead;

    std::map<std::string, std::string> rows;
    // The history table, by seq.
    std::map<std::int64_t, HistoryRow> history;
    // Operation names in the order they were issued ("open", "read", ...).
    std::vector<std::string> calls;
    std::string openedPath;

private:
    void finish(Done done, StoreCompletion c);
    EventLoop& loop_;
    bool open_ = false;
    bool hasTable_ = false;
};

}  // namespace vs
