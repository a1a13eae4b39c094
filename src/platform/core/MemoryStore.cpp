#include "platform/core/MemoryStore.h"

namespace vs {

namespace {
StoreCompletion failure(const std::string& error) {
    StoreCompletion c;
    c.ok = false;
    c.error = error;
    return c;
}
}  // namespace

MemoryStore::MemoryStore(EventLoop& loop) : loop_(loop) {}

void MemoryStore::finish(Done done, StoreCompletion c) {
    loop_.post([done = std::move(done), c = std::move(c)] {
        if (done) done(c);
    });
}

void MemoryStore::open(const std::string& path, Done done) {
    calls.push_back("open");
    openedPath = path;
    if (!failOpen.empty()) return finish(std::move(done), failure(failOpen));
    open_ = true;
    finish(std::move(done), {});
}

void MemoryStore::createTable(Done done) {
    calls.push_back("createTable");
    if (!open_) return finish(std::move(done), failure("database is not open"));
    if (!failCreateTable.empty()) return finish(std::move(done), failure(failCreateTable));
    hasTable_ = true;
    finish(std::move(done), {});
}

void MemoryStore::read(const std::string& name, Done done) {
    calls.push_back("read");
    if (!open_ || !hasTable_) return finish(std::move(done), failure("no such table: properties"));
    if (!failRead.empty()) {
        StoreCompletion f = failure(failRead);
        if (failReadTimes > 0 && --failReadTimes == 0) failRead.clear();
        return finish(std::move(done), std::move(f));
    }
    StoreCompletion c;
    if (auto it = rows.find(name); it != rows.end()) {
        c.name = it->first;
        c.value = it->second;
    }
    finish(std::move(done), std::move(c));
}

void MemoryStore::write(const std::string& name, const std::string& value, Done done) {
    calls.push_back("write");
    if (!open_ || !hasTable_) return finish(std::move(done), failure("no such table: properties"));
    if (!failWrite.empty()) return finish(std::move(done), failure(failWrite));
    rows[name] = value;
    finish(std::move(done), {});
}

void MemoryStore::writeRows(std::vector<StoreRow> newRows, Done done) {
    calls.push_back("writeRows");
    if (!open_ || !hasTable_) return finish(std::move(done), failure("no such table: properties"));
    if (!failWrite.empty()) return finish(std::move(done), failure(failWrite));
    for (StoreRow& row : newRows) rows[row.name] = std::move(row.value);
    finish(std::move(done), {});
}

}  // namespace vs
