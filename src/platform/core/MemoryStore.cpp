/*
 * Acts as a property and history store held in maps, with failures that can be set beforehand.
 * Each operation first notes its name in calls, then checks that the store is ready, then checks
 * for a set failure, and only then touches the data. Every outcome goes through finish(). open()
 * must come before createTable(), and both before reading or writing.
 */
#include "platform/core/MemoryStore.h"

#include <set>
#include <utility>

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

// Posts the answer even for an immediate failure, so done runs from the loop and not inside the
// call that asked. An empty done is accepted.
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
        // The failure is copied before failRead may be cleared. With failReadTimes at 2, two reads
        // fail and the third succeeds; at 0 from the start, reads keep failing until failRead is
        // emptied.
        StoreCompletion f = failure(failRead);
        if (failReadTimes > 0 && --failReadTimes == 0) failRead.clear();
        return finish(std::move(done), std::move(f));
    }
    // A name with no row is not a failure: the completion goes out with its default name and
    // value.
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

void MemoryStore::writeRows(StoreBatch batch, Done done) {
    calls.push_back("writeRows");
    if (!open_ || !hasTable_) return finish(std::move(done), failure("no such table: properties"));
    // Checked before the first change, so a failed batch leaves both rows and history as they
    // were.
    if (!failWrite.empty()) return finish(std::move(done), failure(failWrite));
    for (StoreRow& row : batch.rows) rows[row.name] = std::move(row.value);
    std::set<std::pair<std::string, std::string>> groups;
    for (HistoryRow& row : batch.history) {
        // Kind and game are copied before the row is moved from on the next line. A row whose seq
        // is already there replaces the old one.
        groups.emplace(row.kind, row.game);
        history[row.seq] = std::move(row);
    }
    // Each kind and game keeps its newest rows only, as the database does.
    for (const auto& [kind, game] : groups) {
        int kept = 0;
        // Walks from the highest seq down, counting only this group's rows. With historyKept at 2
        // and seqs 3, 5 and 8 in the group, 8 and 5 stay and 3 is erased.
        for (auto it = history.rbegin(); it != history.rend();) {
            if (it->second.kind != kind || it->second.game != game) {
                ++it;
                continue;
            }
            if (++kept <= batch.historyKept) {
                ++it;
                continue;
            }
            // A reverse iterator's base() is one element ahead, so next(it).base() is the row
            // itself. Turning erase's result back into a reverse iterator lands on the next lower
            // seq.
            it = std::make_reverse_iterator(history.erase(std::next(it).base()));
        }
    }
    finish(std::move(done), {});
}

void MemoryStore::readHistory(int perGame, Done done) {
    calls.push_back("readHistory");
    if (!open_ || !hasTable_) return finish(std::move(done), failure("no such table: properties"));
    if (!failHistoryRead.empty()) return finish(std::move(done), failure(failHistoryRead));
    StoreCompletion c;
    std::map<std::pair<std::string, std::string>, int> taken;
    // Taken from the highest seq down so that the newest rows fill each group's quota, and
    // inserted at the front so that the answer runs in rising seq order.
    for (auto it = history.rbegin(); it != history.rend(); ++it)
        if (++taken[{it->second.kind, it->second.game}] <= perGame) c.history.insert(c.history.begin(), it->second);
    // The highest seq of the whole history, whatever perGame left out, or 0 when there are no
    // rows.
    c.lastSeq = history.empty() ? 0 : history.rbegin()->first;
    finish(std::move(done), std::move(c));
}

}  // namespace vs
