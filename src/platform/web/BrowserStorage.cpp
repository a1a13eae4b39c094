/*
 * Mounts an IndexedDB-backed folder and turns the asynchronous syncs of its files into completion
 * callbacks. Loads and flushes both start in vs_storage_sync and come back through
 * vsStorageSynced, which routes the answer by the what code passed out with the request.
 */
#include "platform/web/BrowserStorage.h"

#include <emscripten.h>

namespace vs {

namespace {
EM_JS(void, vs_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    try { FS.mkdir(path); } catch (e) {}
    FS.mount(IDBFS, {}, path);
});
// what: 0 load, 1 flush. The answer comes back through vs_storage_synced.
EM_JS(void, vs_storage_sync, (BrowserStorage* self, int what), {
    const answer = (err) => {
        let text = "";
        if (err) text = String((err && (err.message || err.name)) || err) || "unknown error";
        const size = lengthBytesUTF8(text) + 1;
        const ptr = _malloc(size);
        stringToUTF8(text, ptr, size);
        _vs_storage_synced(self, what, ptr);
        _free(ptr);
    };
    try {
        FS.syncfs(what === 0, answer);
    } catch (e) {
        // A throw from syncfs is answered like a failed sync, so the callbacks waiting on it still
        // hear an error.
        answer(e);
    }
});
}  // namespace

void vsStorageSynced(BrowserStorage* self, int what, const char* error) {
    std::string text = error ? error : "";
    if (!text.empty()) text = "IndexedDB: " + text;
    if (what == 0) {
        if (text.empty()) self->loaded_ = true;
        // Moved out before the callbacks run: after a failed load, one that calls load() again
        // finds an empty list and starts a new sync.
        auto waiting = std::move(self->loading_);
        self->loading_.clear();
        for (auto& done : waiting) done(text);
    } else {
        self->flushes_.flushed(text);
    }
}

extern "C" EMSCRIPTEN_KEEPALIVE void vs_storage_synced(BrowserStorage* self, int what, const char* error) {
    vsStorageSynced(self, what, error);
}

BrowserStorage::BrowserStorage() : flushes_([this] { vs_storage_sync(this, 1); }) { vs_storage_mount(FOLDER); }

// Loaded once: a second load would lay the stored files over changes that
// are in memory and not yet flushed.
void BrowserStorage::load(Done done) {
    if (loaded_) return done({});
    loading_.push_back(std::move(done));
    // Only the first waiter starts a sync; later ones share its answer.
    if (loading_.size() == 1) vs_storage_sync(this, 0);
}

void BrowserStorage::flush(Done done) { flushes_.ask(std::move(done)); }

}  // namespace vs
