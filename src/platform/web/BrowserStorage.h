#pragma once
// The browser's storage for the account's folder: the folder is a copy in
// memory, mounted over IndexedDB (emscripten's IDBFS). load() fills the copy
// from IndexedDB once; flush() writes the copy back, and reports success only
// when IndexedDB has committed it. IndexedDB commits each flush as one
// transaction, so a tab closed or a phone locked during a flush leaves the
// previous flush whole. Flushes asked for while one runs are joined into the
// next one, which starts when it ends.

#include <string>
#include <vector>

#include "platform/sqlite/FlushQueue.h"
#include "platform/sqlite/StoreSync.h"

namespace vs {

class BrowserStorage : public StoreSync {
public:
    // The mount point, which is also the IndexedDB database's name.
    static constexpr const char* FOLDER = "/varento-slots";

    BrowserStorage();  // mounts FOLDER
    void load(Done done) override;
    void flush(Done done) override;
    bool loaded() const { return loaded_; }

private:
    friend void vsStorageSynced(BrowserStorage*, int, const char*);

    bool loaded_ = false;
    std::vector<Done> loading_;
    FlushQueue flushes_;
};

}  // namespace vs
