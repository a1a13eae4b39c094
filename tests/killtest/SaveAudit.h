#pragma once
// The audit of a kill run's saves, for the desktop's kill test and the
// browser's: the save log every run of the app wrote (the scenario tool's
// --log-saves lines, or the browser page's same lines), read back and checked
// save by save against the money rules, and every start against what the run
// before it had stored or left in flight.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/StoreBackend.h"

namespace vs {

// What one save (or a start) holds.
struct Saved {
    std::string record;
    std::string meters;  // "-" when none was stored yet
    bool operator==(const Saved&) const = default;
};

struct RunLog {
    std::optional<Saved> start;  // none: killed before start-up ended
    std::vector<Saved> issued;
    std::size_t storedCount = 0;  // saves of this run the store confirmed, in order
    std::vector<std::string> failures;
};

// The log holds every run in turn; each begins with its "run K" line. A line
// cut short by the kill is the last of its run and is dropped.
std::vector<RunLog> readSaveLog(const std::filesystem::path& path, std::size_t expectedRuns);

// The money rules between two states of the account, as far as the meters say.
void auditStep(const Saved& a, const Saved& b, const std::string& where);

struct AuditCounts {
    std::size_t resumes = 0;  // starts checked
    std::size_t audited = 0;  // saves checked
};

// Audits every run: its start against what the store may hold after the run
// before it (firstMayHold before the first run; empty: any start, a fresh
// account), its start's balance against the history row stored last when it
// began (historyAtStart[k], when there was one), and each save against the one
// before it.
AuditCounts auditRuns(const std::vector<RunLog>& runs, std::vector<Saved> firstMayHold,
                      const std::vector<std::optional<HistoryRow>>& historyAtStart);

// What a data folder's store holds now, read as the history tool reads it.
struct StoredState {
    std::optional<HistoryRow> lastRow;
    std::vector<HistoryRow> rows;
};
StoredState storedState(const std::filesystem::path& dir);
std::optional<std::string> storedRecord(const std::filesystem::path& dir);

// The store at the end: its history's ledger holds from its first row to its
// last, and the account's balance is the one the history ends on. The number
// of history rows.
std::size_t auditEnd(const std::filesystem::path& dir);

}  // namespace vs
