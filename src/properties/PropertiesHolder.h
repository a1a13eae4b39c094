#pragma once
// The app's persistent name/value store. Requests return at once; each one
// completes later as a PropertiesEvent to the listeners of its kind. The
// database opens on the first request and stays open for the whole run.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/LogSink.h"
#include "platform/core/StoreBackend.h"
#include "platform/core/WeakLink.h"
#include "properties/PropertiesEvent.h"

namespace vs {

class PropertiesHolder {
public:
    using Listener = std::function<void(const PropertiesEvent&)>;
    using ListenerId = std::uint64_t;  // 0 is never a live listener
    static constexpr const char* FILE_NAME = "properties.db";

    // The shared store, made on first use.
    static PropertiesHolder& instance();
    // Drops the shared store (test isolation); completions still in flight are ignored.
    static void resetInstance();

    PropertiesHolder() = default;
    PropertiesHolder(const PropertiesHolder&) = delete;
    PropertiesHolder& operator=(const PropertiesHolder&) = delete;

    // Later: READ_RESULT with {name, value}, the value none when no row has that name.
    void getValue(const std::string& name);
    // Later: WRITE_RESULT with the name and value of the most recent write.
    void setValue(const std::string& name, const std::string& value);
    // Stores every row in one transaction; done (not the listeners) hears
    // whether it worked: an empty error text on success.
    using RowsDone = std::function<void(const std::string& error)>;
    void setValues(std::vector<StoreRow> rows, RowsDone done);
    // The same with the history rows of the batch beside them.
    void setBatch(StoreBatch batch, RowsDone done);
    // The newest perGame history rows of each kind and game, oldest first, and
    // the highest seq stored; done hears them or the error.
    using HistoryDone =
        std::function<void(const std::string& error, std::vector<HistoryRow> rows, std::int64_t lastSeq)>;
    void getHistory(int perGame, HistoryDone done);

    // Listeners are called in the order they were added; one may remove itself
    // (or others) while it runs. The id removes it again.
    ListenerId addEventListener(const std::string& kind, Listener listener);
    void removeEventListener(const std::string& kind, ListenerId id);
    bool hasEventListener(const std::string& kind) const;
    void dispatchEvent(const PropertiesEvent& event);

    // Opens the database unless it is ready; INIT_SUCCESS follows once the table is there.
    void initDb();
    bool isReady() const;
    bool isInit() const { return _isInit; }

    std::optional<std::string> tempNameForGettingValue;
    std::optional<std::string> tempNameForSettingValue;
    std::optional<std::string> tempValueForSettingValue;

private:
    using Continuation = std::function<void(bool opened)>;
    StoreBackend* backend() const;
    void whenReady(Continuation c);
    void openFailed(const std::string& error);
    void runRead();
    void readAttempt(const std::string& name, int attempt);
    static constexpr int kReadAttempts = 3;
    void runWrite();
    void logLine(LogLevel level, const std::string& text) const;

    bool _isInit = false;
    bool opening_ = false;
    std::optional<std::string> openError_;  // why the last opening failed
    std::vector<Continuation> pending_;
    struct Entry {
        ListenerId id;
        Listener fn;
    };
    std::map<std::string, std::vector<Entry>> listeners_;
    ListenerId nextListenerId_ = 1;
    // Completions hold a link so that a reset store is never reached.
    Weakable<PropertiesHolder> weak_{this};
};

}  // namespace vs
