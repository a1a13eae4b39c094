// The stored rounds of a data folder, and the other moves of its balance:
//
//   varento-history [--data DIR] [--game KEY] [--json|--csv] [--last N] [--check]
//
// The database and its log are copied to a private folder and read there,
// also while the game runs; nothing in the player's folder is written. Without --data the game's own folder is read. --check
// checks the whole stored ledger, whatever rows are printed.

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <sstream>

#include "account/AccountHistory.h"
#include "account/HistoryEntry.h"
#include "account/HistoryLedger.h"
#include "cli/CommandLine.h"
#include "platform/os/DataDir.h"
#include "platform/sqlite/HistoryFile.h"

namespace {

using namespace vs;

// Looked for directly in the data folder, and named in the error when it is not there.
constexpr const char* kDatabase = "properties.db";

// Takes seconds since the Unix epoch, so 1700000000 gives 2023-11-14T22:13:20Z whatever the
// machine's time zone. A four-digit year makes 20 characters, well within the buffer.
std::string utcText(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
}

// Groups the symbols in threes with a bar before each index divisible by 3 except the first: {0,
// 1, 2, 3, 1, 4} becomes "0 1 2 | 3 1 4". An empty screen gives an empty string.
std::string screenText(const std::vector<int>& screen) {
    std::string s;
    for (std::size_t i = 0; i < screen.size(); ++i) s += (i == 0 ? "" : i % 3 == 0 ? " | " : " ") + std::to_string(screen[i]);
    return s;
}

std::string winsText(const std::vector<HistoryWin>& wins) {
    std::string s;
    for (const HistoryWin& w : wins)
        s += (s.empty() ? "" : ", ") + w.type + (w.line >= 0 ? " " + std::to_string(w.line) : "") + ": " +
             std::to_string(w.slots) + " x " + std::to_string(w.slot) + " = " + std::to_string(w.win);
    return s.empty() ? "none" : s;
}

// Tries the integer, then the bool, and takes what is left as a string. A further type added to
// the value's variant needs its own branch here, or std::get throws std::bad_variant_access.
std::string detailText(const HistoryDetail& detail) {
    std::string s;
    for (const auto& [name, value] : detail) {
        std::string v;
        if (const auto* n = std::get_if<std::int64_t>(&value)) v = std::to_string(*n);
        else if (const auto* b = std::get_if<bool>(&value)) v = *b ? "yes" : "no";
        else v = std::get<std::string>(value);
        s += (s.empty() ? "" : ", ") + name + " " + v;
    }
    return s;
}

// The heading comes from the raw row and the lines below it from the entry parsed out of that row,
// so a row that does not parse still shows its number, time and balances, followed by the reason.
void printText(const HistoryRow& row) {
    std::string why;
    const auto e = fromHistoryRow(row, &why);
    std::printf("#%lld  %s (%s clock)  %s%s%s  balance %lld -> %lld\n", static_cast<long long>(row.seq),
                utcText(row.time).c_str(), row.timeSource.c_str(), row.kind.c_str(),
                row.game.empty() ? "" : " ", row.game.c_str(), static_cast<long long>(row.balanceBefore),
                static_cast<long long>(row.balanceAfter));
    if (!e) {
        std::printf("    does not read: %s\n", why.c_str());
        return;
    }
    // Other moves of the balance have no bet, screen or double-ups to show; what is known of them
    // is in the detail.
    if (e->kind != HistoryKind::round) {
        std::printf("    %s\n", detailText(e->detail).c_str());
        return;
    }
    // Stays empty unless the detail holds this entry as an integer; then the line shows both the
    // win and the smaller or equal amount credited.
    std::string took;
    for (const auto& [name, value] : e->detail)
        if (name == AccountHistory::kBalanceTook && std::holds_alternative<std::int64_t>(value))
            took = " (the balance took " + std::to_string(std::get<std::int64_t>(value)) + " units: at its ceiling)";
    std::printf("    bet %d x %d lines, denomination %d, win %lld%s%s\n", e->betPerLine, e->lines, e->denomination,
                static_cast<long long>(e->win), took.c_str(), e->finished ? "" : " (under way when stored)");
    std::printf("    screen %s; wins %s\n", screenText(e->spin.screen).c_str(), winsText(e->spin.wins).c_str());
    // Either sign is enough: free games awarded but not yet played have no spins to list, and the
    // count line still appears.
    if (e->freeGamesAwarded > 0 || !e->freeSpins.empty()) {
        std::printf("    free games %d of %d\n", e->freeGamesPlayed, e->freeGamesAwarded);
        for (std::size_t i = 0; i < e->freeSpins.size(); ++i)
            std::printf("      %zu: screen %s; wins %s\n", i + 1, screenText(e->freeSpins[i].screen).c_str(),
                        winsText(e->freeSpins[i].wins).c_str());
    }
    for (std::size_t i = 0; i < e->gambles.size(); ++i) {
        const HistoryGamble& g = e->gambles[i];
        std::printf("    double-up %zu: %s, card %s, %s, win %lld\n", i + 1, g.choice.c_str(), g.card.c_str(),
                    g.won ? "won" : "lost", static_cast<long long>(g.paid));
    }
}

// Quotes a field only when it holds a comma, a quote or a newline, and doubles each quote inside:
// a"b is written as "a""b".
std::string csvField(const std::string& s) {
    if (s.find_first_of(",\"\n") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
    return q + "\"";
}

// Prints the stored columns without parsing them, so rows that the text form reports as unreadable
// come out here like the others. The order of the values below must stay that of the heading.
void printCsv(const std::vector<HistoryRow>& rows) {
    std::puts("seq,kind,game,time,time_source,bet_per_line,lines,denomination,screen,wins,gambles,free_games,detail,"
              "win,balance_before,balance_after,finished");
    for (const HistoryRow& r : rows) {
        std::ostringstream line;
        line << r.seq << ',' << csvField(r.kind) << ',' << csvField(r.game) << ',' << r.time << ','
             << csvField(r.timeSource) << ',' << r.betPerLine << ',' << r.lines << ',' << r.denomination << ','
             << csvField(r.screen) << ',' << csvField(r.wins) << ',' << csvField(r.gambles) << ','
             << csvField(r.freeGames) << ',' << csvField(r.detail) << ',' << r.win << ',' << r.balanceBefore << ','
             << r.balanceAfter << ',' << (r.finished ? 1 : 0);
        std::puts(line.str().c_str());
    }
}

// Writes one object per line with a comma after each but the last, so no rows still make a valid
// empty array.
void printJson(const std::vector<HistoryRow>& rows) {
    std::puts("[");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        std::string why;
        const auto e = fromHistoryRow(rows[i], &why);
        // An unreadable row keeps its place as an object with its number and the reason, so the
        // array has one element for each row chosen.
        const std::string obj = e ? historyJson(*e) : nlohmann::json{{"seq", rows[i].seq}, {"unreadable", why}}.dump();
        std::printf("  %s%s\n", obj.c_str(), i + 1 < rows.size() ? "," : "");
    }
    std::puts("]");
}

struct Options {
    std::string dir, game;
    bool json = false, csv = false, check = false;
    // 0 keeps every row; the command line accepts only 1 and up, so 0 means the option was not
    // given.
    std::int64_t last = 0;
};

// Rows go to stdout, errors and the ledger's report to stderr, so that JSON or CSV can be piped on
// even with --check. Returns 1 when the store cannot be found or read, or when --check finds the
// ledger does not hold.
int printHistory(const Options& o) {
    std::string dir = o.dir;
    const std::string& game = o.game;
    if (dir.empty()) {
        // Resolved without making anything: a missing folder is a missing store.
        const DataDir d = resolveDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (!d.ok()) {
            std::fprintf(stderr, "varento-history: %s\n", d.error.c_str());
            return 1;
        }
        dir = d.path;
    }
    const std::string path = (std::filesystem::path(dir) / kDatabase).string();
    std::error_code ec;
    // With the error code a folder that cannot be examined counts as having no store instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::fprintf(stderr, "varento-history: no store in %s (no %s there)\n", dir.c_str(), kDatabase);
        return 1;
    }
    HistoryFileRead read = readHistoryFile(path);
    if (!read.error.empty()) {
        std::fprintf(stderr, "varento-history: %s: %s\n", path.c_str(), read.error.c_str());
        return 1;
    }
    // The ledger needs every row: a game's alone skip the others between them.
    const LedgerCheck ledger = checkLedger(read.rows);
    // The chosen rows are moved out of read.rows, which must not be used for its contents after
    // this; the ledger is therefore checked above.
    std::vector<HistoryRow> rows;
    for (HistoryRow& r : read.rows)
        if (game.empty() || r.game == game) rows.push_back(std::move(r));
    // Cuts from the front, where the oldest rows are, and after the game filter: of 12 rows of one
    // game, --last 5 drops the first 7. The size test keeps the iterator from going before the
    // beginning.
    if (o.last > 0 && rows.size() > static_cast<std::size_t>(o.last))
        rows.erase(rows.begin(), rows.end() - static_cast<std::ptrdiff_t>(o.last));

    if (o.json) {
        printJson(rows);
    } else if (o.csv) {
        printCsv(rows);
    } else {
        // Only the text form explains an empty result; JSON gives an empty array and CSV its
        // heading alone.
        if (!read.hasTable) std::printf("%s holds no round history\n", path.c_str());
        else if (rows.empty()) std::printf("no rounds stored%s\n", game.empty() ? "" : (" of " + game).c_str());
        for (const HistoryRow& r : rows) printText(r);
    }
    // Without --check breaks in the ledger are neither reported nor reflected in the exit code.
    if (!o.check) return 0;
    for (const LedgerBreak& b : ledger.breaks)
        std::fprintf(stderr, "ledger break: #%lld ends at %lld, #%lld begins at %lld\n", static_cast<long long>(b.seq),
                     static_cast<long long>(b.after), static_cast<long long>(b.nextSeq),
                     static_cast<long long>(b.nextBefore));
    std::fprintf(stderr, "ledger: %d links checked, %d gaps, %zu breaks\n", ledger.links, ledger.gaps,
                 ledger.breaks.size());
    return ledger.holds() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    vs::cli::CommandLine cli("varento-history",
                             "The stored rounds of the games and the other moves of the balance, oldest first.\n"
                             "Reads the database read-only; writes nothing.",
                             "usage: varento-history [--data DIR] [--game KEY] [--json|--csv] [--last N] [--check]");
    CLI::App& app = cli.app();
    Options o;
    app.add_option("--data", o.dir, "the data folder (default: the game's own)");
    app.add_option("--game", o.game, "only this game's rounds (its key, e.g. lumarel)");
    CLI::Option* json = app.add_flag("--json", o.json, "print the rows as a JSON array");
    CLI::Option* csv = app.add_flag("--csv", o.csv, "print the rows as CSV, the table's columns as they are stored");
    // Giving both is refused while parsing, so the order of the tests in printHistory never
    // decides between them.
    json->excludes(csv);
    cli.number("--last", o.last, std::int64_t{1}, std::int64_t{1000000000}, "only the newest N rows (default: all)");
    app.add_flag("--check", o.check,
                 "check the whole stored ledger: each row's balance after is the next row's balance before "
                 "(exit 1 when not)");
    return cli.run(argc, argv, [&o] { return printHistory(o); });
}
