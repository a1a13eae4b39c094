/*
 * Turns every account save into one numbered store batch and tracks the newest number the store
 * has confirmed. save() replaces the latest record and meters and merges its history rows into a
 * pending map; issue() builds a batch from these, the copies kept aside and the extra rows.
 * completed() takes the store's answer: success drops what that batch carried and runs the
 * callbacks now due, failure arms one retry timer that issues the latest state again under a new
 * number. Copies and extra rows are only queued, so they reach the store with the next batch.
 */
#include "account/AccountSaver.h"

#include <algorithm>
#include <ctime>

#include "account/AccountHistory.h"
#include "platform/core/Services.h"
#include "properties/PropertiesHolder.h"

namespace vs {

AccountSaver::~AccountSaver() {
    // At shutdown the services or their loop may already be gone, so both are tested before the
    // timer is cancelled.
    if (retry_ != kNoTimer && Services::installed() && Services::get().loop) loop().cancel(retry_);
}

std::string AccountSaver::damagedName(const std::string& name, std::int64_t msSinceEpoch) {
    // Milliseconds are cut to whole seconds: 1500 becomes 1 and gives the stamp
    // "19700101T000001Z".
    const std::time_t t = static_cast<std::time_t>(msSinceEpoch / 1000);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return name + ".damaged-" + buf;
}

void AccountSaver::keepAside(const std::string& name, const std::string& text) {
    const std::string copy = damagedName(name, loop().nowMs());
    devLog().warning("AccountSaver", "the stored \"" + name + "\" did not read cleanly (\"" + text +
                                          "\"); it is kept as \"" + copy + "\" before the next save replaces it");
    aside_.push_back(StoreRow{copy, text});
}

void AccountSaver::setRow(const std::string& name, const std::string& value) {
    // Replacing by name keeps one entry per name, so a batch never carries two values from here
    // for the same row.
    for (StoreRow& r : rows_)
        if (r.name == name) {
            r.value = value;
            return;
        }
    rows_.push_back(StoreRow{name, value});
}

void AccountSaver::whenStored(std::function<void()> fn) {
    // With 5 issued and 3 stored, fn waits under number 5; before the first save both are 0 and it
    // runs at once.
    if (stored_ >= issued_) return fn();
    waiting_.emplace_back(issued_, std::move(fn));
}

void AccountSaver::save(const AccountSave& s) {
    latest_ = s;
    latest_->history.clear();
    // A row with a known seq replaces the pending one under a new version, so the answer to an
    // older batch cannot erase the newer content.
    for (const HistoryRow& row : s.history) history_[row.seq] = PendingRow{row, ++historyVersion_};
    issue();
}

void AccountSaver::issue() {
    if (!latest_) return;
    const std::uint64_t seq = ++issued_;
    StoreBatch batch;
    batch.rows = aside_;
    batch.rows.push_back(StoreRow{RECORD_NAME, latest_->record});
    batch.rows.push_back(StoreRow{METERS_NAME, latest_->meters});
    batch.rows.insert(batch.rows.end(), rows_.begin(), rows_.end());
    batch.historyKept = AccountHistory::kKeptPerGame;
    Carried carriedRows;
    for (const auto& [key, pending] : history_) {
        batch.history.push_back(pending.row);
        carriedRows.emplace_back(key, pending.version);
    }
    if (onIssued) {
        AccountSave announced = *latest_;
        announced.history = batch.history;
        onIssued(seq, announced);
    }
    // Another copy may be kept aside before the store answers, so the batch remembers the names it
    // took.
    std::vector<std::string> carried;
    for (const StoreRow& r : aside_) carried.push_back(r.name);
    const WeakLink<AccountSaver> alive = weak_.link();
    PropertiesHolder::instance().setBatch(
        std::move(batch), [this, alive, seq, carried = std::move(carried),
                           carriedRows = std::move(carriedRows)](const std::string& error) {
            if (alive) completed(seq, carried, carriedRows, error);
        });
}

void AccountSaver::completed(std::uint64_t seq, const std::vector<std::string>& carried, const Carried& rows,
                             const std::string& error) {
    if (onCompleted) onCompleted(seq, error);
    if (error.empty()) {
        // The copies went in with this save; later saves need not carry them.
        std::erase_if(aside_, [&carried](const StoreRow& r) {
            return std::find(carried.begin(), carried.end(), r.name) != carried.end();
        });
        // So did these history rows, unless a later save changed them.
        for (const auto& [key, version] : rows)
            if (auto it = history_.find(key); it != history_.end() && it->second.version == version) history_.erase(it);
        // Statements complete in the order issued: a stored save stands for
        // every one before it, and only the newest for the balance shown now.
        stored_ = std::max(stored_, seq);
        if (seq == issued_) setFailing(false);
        // Due callbacks leave the list before any of them runs, since one may call whenStored()
        // and change the list.
        std::vector<std::function<void()>> ready;
        std::erase_if(waiting_, [&](auto& w) {
            if (w.first > stored_) return false;
            ready.push_back(std::move(w.second));
            return true;
        });
        for (auto& fn : ready) fn();
        return;
    }
    devLog().error("AccountSaver", "the account could not be saved: " + error);
    setFailing(true);
    // Failures that arrive while a retry is pending share its timer.
    if (retry_ != kNoTimer) return;
    const WeakLink<AccountSaver> alive = weak_.link();
    retry_ = loop().setTimeout(kRetryMs, [this, alive] {
        if (!alive) return;
        // Cleared before issuing, so that a failure of the new batch can arm the next retry.
        retry_ = kNoTimer;
        if (failing_) issue();
    });
}

void AccountSaver::setFailing(bool failing) {
    if (failing == failing_) return;
    failing_ = failing;
    if (failing) {
        devLog().error("AccountSaver", "PROGRESS IS NOT BEING SAVED; no new stake until a save is stored");
    } else {
        devLog().info("AccountSaver", "the account is saved again");
        if (retry_ != kNoTimer) {
            loop().cancel(retry_);
            retry_ = kNoTimer;
        }
    }
    if (onFailingChanged) onFailingChanged(failing);
}

}  // namespace vs
