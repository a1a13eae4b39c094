#include "platform/sqlite/HistoryFile.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdio>

#include "platform/sqlite/HistoryTable.h"

namespace vs {

namespace {

// "file:" URI of a path, every byte outside the unreserved set escaped.
std::string fileUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            char esc[4];
            std::snprintf(esc, sizeof esc, "%%%02X", c);
            uri += esc;
        }
    }
    return uri;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

HistoryFileRead readHistoryFile(const std::string& path) {
    HistoryFileRead out;
    // Without a write-ahead log nothing waits to be folded into the file, and
    // reading it as unchanging makes SQLite leave no files of its own beside it;
    // with one (the game runs, or was killed), the log is read read-only.
    const std::string uri = fileUri(path) + (exists(path + "-wal") ? "?mode=ro" : "?mode=ro&immutable=1");
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(db, 2000);
    if (rc == SQLITE_OK) {
        const historytable::Check c = historytable::check(db);
        if (c.state == historytable::State::damaged) {
            out.error = "the round history table is damaged: " + c.why;
        } else if (c.state == historytable::State::usable) {
            out.hasTable = true;
            rc = historytable::readAll(db, out.rows, out.error);
        }
    } else {
        out.error = std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (" + std::to_string(rc) + ")";
    }
    sqlite3_close_v2(db);
    return out;
}

}  // namespace vs
