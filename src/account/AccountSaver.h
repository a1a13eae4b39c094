#pragma once
// Carries the account's saves to the store and knows whether the latest one
// is stored. Each save is issued at once, the record, its meters and the
// history rows it explains in one transaction. When one fails, the saver says
// so and issues the latest again every few seconds until one is stored; a
// save that failed is never taken for one that worked, and its history rows
// go with every later save until one of them is stored.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountSave.h"
#include "platform/core/EventLoop.h"
#include "platform/core/StoreBackend.h"
#include "platform/core/WeakLink.h"

namespace vs {

class AccountSaver final : public SaveSink {
public:
    static constexpr const char* RECORD_NAME = "terminal_data";
    static constexpr const char* METERS_NAME = "terminal_meters";
    static constexpr std::int64_t kRetryMs = 3000;

    AccountSaver() = default;
    ~AccountSaver();
    AccountSaver(const AccountSaver&) = delete;
    AccountSaver& operator=(const AccountSaver&) = delete;

    void save(const AccountSave& s) override;
    // A row that goes with every save from now on, in the same transaction
    // (the record of which bonuses were granted, say).
    void setRow(const std::string& name, const std::string& value);
    // Runs fn once every save issued so far is stored (at once when it is).
    void whenStored(std::function<void()> fn);
    std::uint64_t issued() const { return issued_; }

    // A stored text that the next save would replace without its lost parts:
    // it goes into the store under its own name with that save.
    void keepAside(const std::string& name, const std::string& text);

    bool failing() const override { return failing_; }
    // Called when failing() changes.
    std::function<void(bool failing)> onFailingChanged;
    // Observers for tools that audit every save: a save is announced before it
    // goes to the store, with the history rows it carries, its outcome when
    // the store answers.
    std::function<void(std::uint64_t seq, const AccountSave&)> onIssued;
    std::function<void(std::uint64_t seq, const std::string& error)> onCompleted;

    // "<name>.damaged-<UTC time stamp>" for a copy kept at msSinceEpoch.
    static std::string damagedName(const std::string& name, std::int64_t msSinceEpoch);

private:
    // A history row waiting for a save that stores it; version tells a row
    // carried by a stored save from one that changed since.
    struct PendingRow {
        HistoryRow row;
        std::uint64_t version;
    };
    using Carried = std::vector<std::pair<std::int64_t, std::uint64_t>>;  // seq, version
    void issue();
    void completed(std::uint64_t seq, const std::vector<std::string>& carried, const Carried& rows,
                   const std::string& error);
    void setFailing(bool failing);

    std::optional<AccountSave> latest_;
    std::vector<StoreRow> aside_;
    std::vector<StoreRow> rows_;
    std::map<std::int64_t, PendingRow> history_;
    std::uint64_t historyVersion_ = 0;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> waiting_;
    std::uint64_t issued_ = 0;
    std::uint64_t stored_ = 0;  // the newest save the store confirmed
    bool failing_ = false;
    TimerId retry_ = kNoTimer;
    Weakable<AccountSaver> weak_{this};
};

}  // namespace vs
