// The account through hard process ends. The real app plays auto play in the
// scenario tool, on one game after another, is killed with SIGKILL at random
// moments and started again on the same data folder; every save it announced
// is audited against the money rules, and every start against what the run
// before it had stored: its balance is the one the stored history ends on,
// and the history's ledger holds from its first row to its last.
//
// VS_KILLS sets the number of kills (30 by default), VS_KILL_SEED the seed of
// the kill moments, VS_KILL_MAX_MS the latest moment after a start (900 ms),
// VS_KILL_KEEP keeps the data folder of a run that passed;
// scripts/kill-campaign.sh runs a long campaign.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <sqlite3.h>

#include "account/AccountMeters.h"
#include "account/AccountRecord.h"
#include "account/HistoryLedger.h"
#include "platform/sqlite/HistoryFile.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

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

std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> f;
    std::stringstream s(line);
    std::string part;
    while (std::getline(s, part, '\t')) f.push_back(part);
    return f;
}

// The log holds every run in turn; each begins with its "start" line. A line
// cut short by the kill is the last of its run and is dropped.
std::vector<RunLog> readLog(const fs::path& path, std::size_t expectedRuns) {
    std::vector<RunLog> runs(expectedRuns);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t run = 0;
    std::stringstream lines(text);
    std::string line;
    bool seenAny = false;
    while (std::getline(lines, line)) {
        if (lines.eof() && !text.empty() && text.back() != '\n') break;  // torn last line
        const auto f = splitTabs(line);
        if (f.empty()) continue;
        if (f[0] == "run") {
            run = static_cast<std::size_t>(std::stoul(f[1]));
            seenAny = true;
        } else if (seenAny && run < runs.size()) {
            RunLog& r = runs[run];
            if (f[0] == "start" && f.size() == 3) r.start = Saved{f[1] == "-" ? "" : f[1], f[2]};
            else if (f[0] == "issue" && f.size() == 4) r.issued.push_back(Saved{f[2], f[3]});
            else if (f[0] == "stored") r.storedCount = std::max<std::size_t>(r.storedCount, std::stoul(f[1]));
            else if (f[0] == "failed") r.failures.push_back(line);
        }
    }
    return runs;
}

// The money rules between two states of the account, as far as the meters say.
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
    const double staked = static_cast<double>(mb->staked - ma->staked + mb->gambleIn - ma->gambleIn);
    const double gifts = static_cast<double>(mb->cardPrizes - ma->cardPrizes + mb->bonuses - ma->bonuses);
    EXPECT_NEAR(sumB - sumA, -0.05 * staked + gifts, 1e-6 * (1 + std::fabs(sumA)))
        << where << ": " << a.record << " -> " << b.record;
}

std::string script(int run, int game) {
    std::ostringstream s;
    s << "server 1700000000\n";
    if (run == 0) s << "store notifications_data 1101\nstore terminal_data 5000000#20000#-1#-1\n";
    s << "wait 1500\nclick game_btn_" << game << "\nhold 7 2100\n";
    // A held 7 starts auto play again where it ended and starts announced free
    // games; while auto play runs the bank ignores it.
    for (int i = 0; i < 150; ++i) s << "wait 4000\nhold 7 2100\n";
    return s.str();
}

// What the folder's store holds now, read as the history tool reads it.
struct StoredState {
    std::optional<HistoryRow> lastRow;
    std::vector<HistoryRow> rows;
};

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

std::optional<std::string> storedRecord(const fs::path& dir) {
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2((dir / "properties.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM properties WHERE name = 'terminal_data'", -1, &st, nullptr) ==
                SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

long envOr(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

TEST(KillResume, NoWinIsLostOrCountedTwiceAcrossKills) {
    const long kills = envOr("VS_KILLS", 30);
    std::mt19937 rng(static_cast<unsigned>(envOr("VS_KILL_SEED", 20261224)));
    const fs::path dir = fs::temp_directory_path() / ("vs-kill-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path log = dir / "saves.log";
    const std::string tool = std::string(VS_TOOLS_DIR) + "/varento-scenario";
    ASSERT_TRUE(fs::exists(tool)) << tool;

    int killedMidRun = 0;
    const std::size_t runs = static_cast<std::size_t>(kills) + 1;  // the last run ends by itself
    // The last history row stored when each run began.
    std::vector<std::optional<HistoryRow>> historyAtStart(runs);
    for (std::size_t k = 0; k < runs; ++k) {
        historyAtStart[k] = storedState(dir).lastRow;
        const fs::path scn = dir / "run.scn";
        std::ofstream(scn) << script(static_cast<int>(k), static_cast<int>(k % 6));
        std::ofstream(log, std::ios::app) << "run\t" << k << "\n";
        std::fflush(nullptr);  // the child must not write out the parent's buffers
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            if (!std::freopen("/dev/null", "w", stdout)) _exit(126);
            execl(tool.c_str(), tool.c_str(), scn.c_str(), "--data", dir.c_str(), "--out", (dir / "out").c_str(),
                  "--log-saves", log.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (k + 1 < runs) {
            std::uniform_int_distribution<int> moment(30, static_cast<int>(envOr("VS_KILL_MAX_MS", 900)));
            std::this_thread::sleep_for(std::chrono::milliseconds(moment(rng)));
            if (waitpid(pid, &status, WNOHANG) == 0) {
                kill(pid, SIGKILL);
                ++killedMidRun;
            }
        }
        waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status)) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "run " << k;
        }
    }

    const std::vector<RunLog> all = readLog(log, runs);
    std::size_t audited = 0, resumes = 0;
    // What the store may hold after a run: its last confirmed save or any it
    // issued after that (the kill may come between the commit and its answer).
    // Before the first run: the account its set-up stores, or nothing at all
    // when the kill came before that set-up did.
    std::vector<Saved> mayHold{Saved{"5000000#20000#-1#-1", "-"}, Saved{"", "-"}};
    for (std::size_t k = 0; k < all.size(); ++k) {
        const RunLog& r = all[k];
        const std::string where = "run " + std::to_string(k);
        EXPECT_TRUE(r.failures.empty()) << where << ": " << r.failures.front();
        if (!r.start) continue;  // killed before it read anything: the store is as it was
        EXPECT_NE(std::find(mayHold.begin(), mayHold.end(), *r.start), mayHold.end())
            << where << " started on " << r.start->record << " / " << r.start->meters
            << ", which the run before it neither stored nor left in flight";
        ++resumes;
        // Every stored round has its balance and every stored balance its round.
        if (historyAtStart[k]) {
            EXPECT_EQ(AccountFields::read(r.start->record).credits, historyAtStart[k]->balanceAfter)
                << where << " started on " << r.start->record << " but the history ends on row "
                << historyAtStart[k]->seq;
        }
        Saved prev = *r.start;
        for (std::size_t i = 0; i < r.issued.size(); ++i) {
            auditStep(prev, r.issued[i], where + " save " + std::to_string(i + 1));
            prev = r.issued[i];
            ++audited;
        }
        mayHold.clear();
        if (r.storedCount == 0) mayHold.push_back(*r.start);
        for (std::size_t i = r.storedCount == 0 ? 0 : r.storedCount - 1; i < r.issued.size(); ++i)
            mayHold.push_back(r.issued[i]);
    }
    const StoredState end = storedState(dir);
    const LedgerCheck ledger = checkLedger(end.rows);
    EXPECT_TRUE(ledger.holds()) << "row " << (ledger.breaks.empty() ? 0 : ledger.breaks[0].seq)
                                << " does not end where the next begins";
    ASSERT_TRUE(end.lastRow) << "the runs stored no rounds";
    EXPECT_EQ(AccountFields::read(storedRecord(dir).value_or("")).credits, end.lastRow->balanceAfter);
    std::cout << "kills " << killedMidRun << ", starts checked " << resumes << ", saves audited " << audited
              << ", history rows " << end.rows.size() << " (ledger links " << ledger.links << ")\n";
    EXPECT_GT(audited, static_cast<std::size_t>(kills)) << "the runs played too little to prove anything";
    if (!HasFailure() && !std::getenv("VS_KILL_KEEP")) fs::remove_all(dir);
}

}  // namespace
}  // namespace vs
