/*
 * Runs reads and writes against the installed store backend, opening the database on demand. A
 * request made before the database is ready is queued as a continuation; initDb opens the file,
 * creates the table and then runs the queue, or openFailed runs it with false so that each request
 * can report the error. Single values are answered by events to listeners, batches and history by
 * their own callbacks. Backend completions carry a weak link to the holder and check it before
 * touching any member.
 */
#include "properties/PropertiesHolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/core/Services.h"
#include "platform/core/StoreBackend.h"

namespace vs {

namespace {
// Built on the first call, and shared by instance() and resetInstance() so that both act on the
// same object.
std::unique_ptr<PropertiesHolder>& sharedSlot() {
    static std::unique_ptr<PropertiesHolder> slot;
    return slot;
}

std::string databasePath() {
    namespace fs = std::filesystem;
    const std::string dir = Services::installed() ? Services::get().dataDir : std::string();
    fs::path path = fs::path(dir) / PropertiesHolder::FILE_NAME;
    std::error_code ec;
    fs::path full = fs::absolute(path, ec);
    // Falls back to the path as joined when the absolute one can't be worked out. Without
    // installed services the folder is empty, and the file name is taken relative to the current
    // directory.
    return (ec ? path : full).lexically_normal().string();
}
}  // namespace

PropertiesHolder& PropertiesHolder::instance() {
    auto& slot = sharedSlot();
    if (!slot) slot = std::make_unique<PropertiesHolder>();
    return *slot;
}

void PropertiesHolder::resetInstance() { sharedSlot().reset(); }

StoreBackend* PropertiesHolder::backend() const {
    return Services::installed() ? Services::get().store : nullptr;
}

void PropertiesHolder::logLine(LogLevel level, const std::string& text) const {
    devLog().write(level, "PropertiesHolder", text);
}

// _isInit alone is not enough: it stays true once set, while the backend may be gone or closed. In
// that case the next request goes through initDb again.
bool PropertiesHolder::isReady() const {
    const StoreBackend* store = backend();
    return _isInit && store && store->isOpen();
}

// ---- requests ----

void PropertiesHolder::getValue(const std::string& name) {
    // Kept in a member because runRead and the failure answer below take the name from there, not
    // from an argument.
    tempNameForGettingValue = name;
    if (isReady()) return runRead();
    whenReady([this](bool opened) {
        if (opened) return runRead();
        // Without a database the caller still gets its completion, marked failed:
        // a caller that took it for a missing value would start from defaults.
        if (tempNameForGettingValue)
            dispatchEvent(PropertiesEvent(PropertiesEvent::READ_RESULT,
                                          PropertiesData{*tempNameForGettingValue, std::nullopt, openError_}));
    });
}

void PropertiesHolder::setValue(const std::string& name, const std::string& value) {
    tempNameForSettingValue = name;
    tempValueForSettingValue = value;
    if (isReady()) return runWrite();
    whenReady([this](bool opened) {
        if (opened) return runWrite();
        // The value is lost; the next save writes the whole record again.
        if (tempNameForSettingValue)
            dispatchEvent(PropertiesEvent(PropertiesEvent::WRITE_RESULT,
                                          PropertiesData{*tempNameForSettingValue, tempValueForSettingValue,
                                                         openError_}));
    });
}

void PropertiesHolder::setValues(std::vector<StoreRow> rows, RowsDone done) {
    StoreBatch batch;
    batch.rows = std::move(rows);
    setBatch(std::move(batch), std::move(done));
}

// Both paths share one closure: run at once when the database is ready, or queued until the
// opening ends. It moves the batch and the callback out of itself, so it may run only once.
void PropertiesHolder::setBatch(StoreBatch batch, RowsDone done) {
    auto run = [this, batch = std::move(batch), done = std::move(done)](bool opened) mutable {
        if (!opened) {
            if (done) done(openError_.value_or("the database is not open"));
            return;
        }
        const WeakLink<PropertiesHolder> alive = weak_.link();
        // Taken before the batch is moved away; the log line of a failed write needs a name to
        // show.
        std::string first = batch.rows.empty() ? std::string() : batch.rows.front().name;
        backend()->writeRows(std::move(batch), [this, alive, first, done = std::move(done)](const StoreCompletion& c) {
            if (!alive) return;
            if (!c.ok) logLine(LogLevel::Error, "writing \"" + first + "\" failed: " + c.error);
            // An empty text means success to the caller, so a failure that came without a text is
            // given one.
            if (done) done(c.ok ? std::string() : c.error.empty() ? std::string("write failed") : c.error);
        });
    };
    if (isReady()) return run(true);
    whenReady(std::move(run));
}

// Follows the same pattern as setBatch: a failed opening or read reaches done with an error, no
// rows and a last seq of 0. A failed read is logged even when there is no callback.
void PropertiesHolder::getHistory(int perGame, HistoryDone done) {
    auto run = [this, perGame, done = std::move(done)](bool opened) mutable {
        if (!opened) {
            if (done) done(openError_.value_or("the database is not open"), {}, 0);
            return;
        }
        const WeakLink<PropertiesHolder> alive = weak_.link();
        backend()->readHistory(perGame, [this, alive, done = std::move(done)](const StoreCompletion& c) {
            if (!alive) return;
            if (!c.ok) logLine(LogLevel::Error, "reading the round history failed: " + c.error);
            if (!done) return;
            if (!c.ok) return done(c.error.empty() ? std::string("read failed") : c.error, {}, 0);
            done({}, c.history, c.lastSeq);
        });
    };
    if (isReady()) return run(true);
    whenReady(std::move(run));
}

void PropertiesHolder::runRead() {
    if (!tempNameForGettingValue) return;
    readAttempt(*tempNameForGettingValue, 1);
}

// A read that fails is tried again before it counts as a missing value: start-up
// takes a missing account record for a first run, and the next save would then
// replace the stored balance with the defaults.
void PropertiesHolder::readAttempt(const std::string& name, int attempt) {
    const WeakLink<PropertiesHolder> alive = weak_.link();
    backend()->read(name, [this, alive, name, attempt](const StoreCompletion& c) {
        if (!alive) return;
        // This default stands when the read succeeded but returned no name: the event then has
        // neither value nor error, which listeners read as nothing stored.
        PropertiesData data{tempNameForGettingValue.value_or(name), std::nullopt, std::nullopt};
        if (!c.ok) {
            logLine(LogLevel::Error, "reading \"" + name + "\" failed: " + c.error);
            // Attempts count from 1, so with kReadAttempts at 3 a failing read runs three times
            // and only the third failure reaches the listeners. The retry uses the captured name,
            // whatever getValue has been asked for since, and needs a backend that is still
            // installed.
            if (attempt < kReadAttempts && backend()) {
                readAttempt(name, attempt + 1);
                return;
            }
            data.error = c.error.empty() ? std::string("read failed") : c.error;
        } else if (c.name) {
            data = PropertiesData{*c.name, c.value, std::nullopt};
        }
        dispatchEvent(PropertiesEvent(PropertiesEvent::READ_RESULT, std::move(data)));
    });
}

void PropertiesHolder::runWrite() {
    if (!tempNameForSettingValue) return;
    // The local copy keeps the log on the row this write was for. The event instead takes the
    // members as they are at completion: if "b" is set while the write of "a" is in flight, both
    // events carry b's name and value.
    const std::string name = *tempNameForSettingValue;
    const WeakLink<PropertiesHolder> alive = weak_.link();
    backend()->write(name, tempValueForSettingValue.value_or(std::string()),
                     [this, alive, name](const StoreCompletion& c) {
                         if (!alive) return;
                         PropertiesData data{tempNameForSettingValue.value_or(name), tempValueForSettingValue, std::nullopt};
                         if (!c.ok) {
                             logLine(LogLevel::Error, "writing \"" + name + "\" failed: " + c.error);
                             data.error = c.error.empty() ? std::string("write failed") : c.error;
                         }
                         dispatchEvent(PropertiesEvent(PropertiesEvent::WRITE_RESULT, std::move(data)));
                     });
}

// ---- opening ----

void PropertiesHolder::whenReady(Continuation c) {
    // Queued before initDb is called, since initDb may empty the queue before it returns: with no
    // backend installed and no opening under way, c runs with false inside this call.
    pending_.push_back(std::move(c));
    initDb();
}

// Has three outcomes: when ready, it runs what is queued and announces INIT_SUCCESS again; while
// opening, it leaves the queue to the opening under way; otherwise it starts one. Opening takes
// two steps, the file and then the table, and a failure of either ends in openFailed.
void PropertiesHolder::initDb() {
    if (isReady()) {
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& c : pending) c(true);
        dispatchEvent(PropertiesEvent(PropertiesEvent::INIT_SUCCESS));
        return;
    }
    // A request made while the database opens waits for the same opening.
    if (opening_) return;
    StoreBackend* store = backend();
    if (!store) return openFailed("no store backend is installed");
    opening_ = true;

    const std::string path = databasePath();
    logLine(LogLevel::Info, path);
    const WeakLink<PropertiesHolder> alive = weak_.link();
    store->open(path, [this, alive, store](const StoreCompletion& opened) {
        if (!alive) return;
        if (!opened.ok) return openFailed(opened.error);
        logLine(LogLevel::Info, "Database is opened");
        store->createTable([this, alive](const StoreCompletion& table) {
            if (!alive) return;
            if (!table.ok) return openFailed(table.error);
            // The state is settled before the queue runs, so a request made from inside a
            // continuation sees a ready store. INIT_SUCCESS comes last, after the queued requests
            // have been handed to the backend.
            opening_ = false;
            openError_.reset();
            _isInit = true;
            auto pending = std::move(pending_);
            pending_.clear();
            for (auto& c : pending) c(true);
            dispatchEvent(PropertiesEvent(PropertiesEvent::INIT_SUCCESS));
        });
    });
}

void PropertiesHolder::openFailed(const std::string& error) {
    // The app goes on without stored values; the next request tries to open again.
    logLine(LogLevel::Error, "the database could not be opened: " + error);
    opening_ = false;
    // Set before the continuations run, because they report this text to their callers.
    openError_ = error.empty() ? std::string("the database could not be opened") : error;
    // The queue is emptied first, so a continuation that makes a new request adds it to a fresh
    // queue and starts another opening, instead of growing the list being walked.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& c : pending) c(false);
}

// ---- listeners ----

PropertiesHolder::ListenerId PropertiesHolder::addEventListener(const std::string& kind, Listener listener) {
    // Ids come from one counter across all kinds and are not reused, so an old id can't remove a
    // newer listener.
    const ListenerId id = nextListenerId_++;
    listeners_[kind].push_back({id, std::move(listener)});
    return id;
}

void PropertiesHolder::removeEventListener(const std::string& kind, ListenerId id) {
    auto it = listeners_.find(kind);
    if (it == listeners_.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; }), list.end());
    // Dropping the empty list ends a dispatch of this kind early: dispatchEvent looks the kind up
    // again before each listener.
    if (list.empty()) listeners_.erase(it);
}

bool PropertiesHolder::hasEventListener(const std::string& kind) const {
    auto it = listeners_.find(kind);
    return it != listeners_.end() && !it->second.empty();
}

void PropertiesHolder::dispatchEvent(const PropertiesEvent& event) {
    auto it = listeners_.find(event.type);
    if (it == listeners_.end()) return;
    // Listeners present when the notice is sent get it, unless removed before their turn.
    std::vector<ListenerId> ids;
    // Only ids are collected, since a listener may add or remove others and so invalidate
    // iterators into the list. One added during the dispatch is not among them and waits for the
    // next event.
    for (const auto& e : it->second) ids.push_back(e.id);
    const WeakLink<PropertiesHolder> alive = weak_.link();
    for (ListenerId id : ids) {
        auto now = listeners_.find(event.type);
        if (now == listeners_.end()) return;
        auto e = std::find_if(now->second.begin(), now->second.end(), [id](const Entry& x) { return x.id == id; });
        if (e == now->second.end()) continue;
        // Called through a copy: a listener that removes itself would otherwise destroy the
        // function while it runs.
        Listener fn = e->fn;
        fn(event);
        // A listener may have dropped the store, for example through resetInstance(); listeners_
        // must not be touched after that.
        if (!alive) return;
    }
}

}  // namespace vs
