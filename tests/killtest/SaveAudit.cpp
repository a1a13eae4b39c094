/*
 * Turns a save log into one RunLog per run, then replays the runs in order and checks them against
 * each other. auditRuns carries the set of saves the store may hold from one run to the next, so
 * the runs must be passed in the order they were played; within a run, auditStep compares each
 * save with the state before it. The history rows and the final record come from the data folder's
 * database instead, which gives a second source to check balances against. Problems are reported
 * as gtest failures rather than return values, so these functions belong inside a running test.
 */
#include "killtest/SaveAudit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <tuple>

#include <sqlite3.h>

#include "account/AccountMeters.h"
#include "account/AccountRecord.h"
#include "account/HistoryLedger.h"
#include "platform/sqlite/HistoryFile.h"

namespace vs {

namespace fs = std::filesystem;

namespace {

// An empty field between two tabs is kept, but nothing is added after a trailing tab, and an empty
// line gives no fields. The exact field counts tested in readSaveLog depend on this.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> f;
    std::stringstream s(line);
    std::string part;
    while (std::getline(s, part, '\t')) f.push_back(part);
    return f;
}

}  // namespace

std::vector<RunLog> readSaveLog(const fs::path& path, std::size_t expectedRuns) {
    std::vector<RunLog> runs(expectedRuns);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t run = 0;
    std::stringstream lines(text);
    std::string line;
    bool seenAny = false;
    while (std::getline(lines, line)) {
        // getline reaches the end of the stream only when no newline closed the line, so eof here
        // marks a tail that was cut off.
        if (lines.eof() && !text.empty() && text.back() != '\n') break;  // torn last line
        const auto f = splitTabs(line);
        if (f.empty()) continue;
        if (f[0] == "run") {
            run = static_cast<std::size_t>(std::stoul(f[1]));
            // Lines ahead of the first run line are skipped, and so are runs numbered beyond
            // expectedRuns.
            seenAny = true;
        } else if (seenAny && run < runs.size()) {
            RunLog& r = runs[run];
            // A record logged as "-" becomes an empty string, while the meters keep their "-", so
            // a start without an account equals Saved{"", "-"}.
            if (f[0] == "start" && f.size() == 3) r.start = Saved{f[1] == "-" ? "" : f[1], f[2]};
            else if (f[0] == "issue" && f.size() == 4) r.issued.push_back(Saved{f[2], f[3]});
            else if (f[0] == "stored") r.storedCount = std::max<std::size_t>(r.storedCount, std::stoul(f[1]));
            else if (f[0] == "failed") r.failures.push_back(line);
        }
    }
    return runs;
}

// Here a is the earlier state and b the later one. The ASSERT leaves only this function, so
// auditRuns still goes on to the next save.
void auditStep(const Saved& a, const Saved& b, const std::string& where) {
    const AccountFields fb = AccountFields::read(b.record);
    const auto mb = AccountMeters::parse(b.meters);
    ASSERT_TRUE(mb) << where << ": unreadable meters " << b.meters;
    EXPECT_FALSE(mb->mismatch(fb.credits, fb.pool, 95)) << where << ": " << b.record << " / " << b.meters;
    const auto ma = AccountMeters::parse(a.meters);
    if (!ma) return;  // the first save of a fresh account
    const AccountFields fa = AccountFields::read(a.record);
    for (auto [before, after, name] : {std::tuple{ma->staked, mb->staked, "staked"}, {ma->won, mb->won, "won"},
                                       {ma->rounds, mb->rounds, "rounds"}, {ma->bonuses, mb->bonuses, "bonuses"},
                                       {ma->cardPrizes, mb->cardPrizes, "card prizes"},
                                       {ma->gambleIn, mb->gambleIn, "gamble in"}, {ma->gambleOut, mb->gambleOut, "gamble out"},
                                       {ma->winsLost, mb->winsLost, "wins lost"}})
        EXPECT_LE(before, after) << where << ": the " << name << " meter went back";
    EXPECT_EQ(ma->startCredits, mb->startCredits) << where;
    // Credits + pool fall by 5 % of every stake and rise only by prizes and bonuses.
    const double sumA = fa.credits + fa.pool, sumB = fb.credits + fb.pool;
    // A gamble's stake counts like a round's. With 200 staked and 50 in bonuses since the last
    // save, credits plus pool must change by -0.05 * 200 + 50 = +40. Wins are not in the sum, as
    // they only move money between the two.
    const double staked = static_cast<double>(mb->staked - ma->staked + mb->gambleIn - ma->gambleIn);
    const double gifts = static_cast<double>(mb->cardPrizes - ma->cardPrizes + mb->bonuses - ma->bonuses);
    // The tolerance grows with the account, because the fields are doubles: a total of 1,000,000
    // allows a difference of about 1.
    EXPECT_NEAR(sumB - sumA, -0.05 * staked + gifts, 1e-6 * (1 + std::fabs(sumA)))
        << where << ": " << a.record << " -> " << b.record;
}


AuditCounts auditRuns(const std::vector<RunLog>& all, std::vector<Saved> mayHold,
                      const std::vector<std::optional<HistoryRow>>& historyAtStart) {
    AuditCounts counts;
    // What the store may hold after a run: its last confirmed save or any it
    // issued after that (the kill may come between the commit and its answer).
    const bool anyFirstStart = mayHold.empty();
    for (std::size_t k = 0; k < all.size(); ++k) {
        const RunLog& r = all[k];
        const std::string where = "run " + std::to_string(k);
        // gtest evaluates the streamed message only on failure, so front() is not called on an
        // empty list.
        EXPECT_TRUE(r.failures.empty()) << where << ": " << r.failures.front();
        // mayHold stays unchanged too, so the next run that starts is held to the same set.
        if (!r.start) continue;  // killed before it read anything: the store is as it was
        // With no set given, the exemption goes to the first run that logged a start, which need
        // not be run 0. That is why resumes is raised only after this check.
        if (!(anyFirstStart && counts.resumes == 0)) {
            EXPECT_NE(std::find(mayHold.begin(), mayHold.end(), *r.start), mayHold.end())
                << where << " started on " << r.start->record << " / " << r.start->meters
                << ", which the run before it neither stored nor left in flight";
        }
        ++counts.resumes;
        // Every stored round has its balance and every stored balance its round.
        if (k < historyAtStart.size() && historyAtStart[k]) {
            EXPECT_EQ(AccountFields::read(r.start->record).credits, historyAtStart[k]->balanceAfter)
                << where << " started on " << r.start->record << " but the history ends on row "
                << historyAtStart[k]->seq;
        }
        // The first save is compared with the start itself, so a loss between loading and the
        // first save shows up as well.
        Saved prev = *r.start;
        for (std::size_t i = 0; i < r.issued.size(); ++i) {
            auditStep(prev, r.issued[i], where + " save " + std::to_string(i + 1));
            prev = r.issued[i];
            ++counts.audited;
        }
        // With five saves issued and three confirmed, the set becomes saves 3, 4 and 5. With none
        // confirmed, it is the start and every issued save.
        mayHold.clear();
        if (r.storedCount == 0) mayHold.push_back(*r.start);
        for (std::size_t i = r.storedCount == 0 ? 0 : r.storedCount - 1; i < r.issued.size(); ++i)
            mayHold.push_back(r.issued[i]);
    }
    return counts;
}

// A folder without a database gives an empty state and no failure, which is normal before the
// first run; auditRuns then skips the balance check for that run.
StoredState storedState(const fs::path& dir) {
    StoredState s;
    const fs::path db = dir / "properties.db";
    if (!fs::exists(db)) return s;
    HistoryFileRead read = readHistoryFile(db.string());
    EXPECT_EQ(read.error, "");
    s.rows = std::move(read.rows);
    if (!s.rows.empty()) s.lastRow = s.rows.back();
    return s;
}

// Opening read-only keeps the audit from creating or changing the store. A missing file, table or
// row gives nullopt.
std::optional<std::string> storedRecord(const fs::path& dir) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2((dir / "properties.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM properties WHERE name = 'terminal_data'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        // The text belongs to the statement, so it is copied into value before this call.
        // Finalizing a null statement, as after a failed prepare, does nothing.
        sqlite3_finalize(st);
    }
    // SQLite can hand out a handle even when opening fails, so the close stands outside the if.
    sqlite3_close(db);
    return value;
}

std::size_t auditEnd(const fs::path& dir) {
    const StoredState end = storedState(dir);
    const LedgerCheck ledger = checkLedger(end.rows);
    EXPECT_TRUE(ledger.holds()) << "row " << (ledger.breaks.empty() ? 0 : ledger.breaks[0].seq)
                                << " does not end where the next begins";
    EXPECT_TRUE(end.lastRow) << "the runs stored no rounds";
    // The failed expectation above does not stop the function, so the row must be tested again
    // before it is read.
    if (end.lastRow) {
        EXPECT_EQ(AccountFields::read(storedRecord(dir).value_or("")).credits, end.lastRow->balanceAfter);
    }
    return end.rows.size();
}

}  // namespace vs
