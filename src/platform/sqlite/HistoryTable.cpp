/*
 * Keeps rounds in a SQLite table whose layout is one column array: the CREATE statement, the
 * column check and the lists in INSERT and SELECT are built from it, while the row reader and
 * binder follow its order by hand. A caller runs the check first and, when the table is missing or
 * damaged, the rebuild, which drops and creates; writing, trimming and reading rely on that
 * layout. The connection is the caller's, and so is the transaction around writes and trims.
 * Failures come back as a result code or a text, not as exceptions.
 */
#include "platform/sqlite/HistoryTable.h"

#include <sqlite3.h>

#include <set>
#include <utility>

namespace vs::historytable {

namespace {

// One column of the layout. The key flag defaults to false, so just the key's entry spells it out.
// A change to the array must be matched in readRow and bindRow, which go by position.
struct Column {
    const char* name;
    const char* type;
    bool primaryKey = false;
};

// The layout, in column order; every column but the key is NOT NULL.
constexpr Column kColumns[] = {
    {"seq", "INTEGER", true}, {"kind", "TEXT"},      {"game", "TEXT"},          {"time", "INTEGER"},
    {"time_source", "TEXT"},  {"bet_per_line", "INTEGER"}, {"lines", "INTEGER"}, {"denomination", "INTEGER"},
    {"screen", "TEXT"},       {"wins", "TEXT"},      {"gambles", "TEXT"},       {"free_games", "TEXT"},
    {"detail", "TEXT"},       {"win", "INTEGER"},    {"balance_before", "INTEGER"}, {"balance_after", "INTEGER"},
    {"finished", "INTEGER"},
};
constexpr int kColumnCount = static_cast<int>(sizeof kColumns / sizeof kColumns[0]);

// The names joined in array order, as "seq, kind, game, ...". Naming the columns instead of using
// * ties position i in a result or a parameter list to entry i of the array.
std::string columnList() {
    std::string s;
    for (const Column& c : kColumns) s += (s.empty() ? "" : ", ") + std::string(c.name);
    return s;
}

std::string errorText(sqlite3* db, int rc) {
    return std::string(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)) + " (" + std::to_string(rc) + ")";
}

// Runs one or more statements separated by semicolons and stops at the first that fails, so later
// ones may not have run. On success error keeps what it held, which rebuild relies on. The message
// is allocated by SQLite and must go back through sqlite3_free, which accepts null.
int exec(sqlite3* db, const std::string& sql, std::string& error) {
    char* msg = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg);
    if (rc != SQLITE_OK) error = std::string(msg ? msg : sqlite3_errstr(rc)) + " (" + std::to_string(rc) + ")";
    sqlite3_free(msg);
    return rc;
}

// A prepared statement that finalizes itself.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : rc_(sqlite3_prepare_v2(db, sql.c_str(), -1, &st_, nullptr)) {}
    ~Statement() { sqlite3_finalize(st_); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    int prepared() const { return rc_; }
    sqlite3_stmt* get() const { return st_; }

private:
    // Must stay declared before rc_: members are initialized in this order, and the prepare that
    // yields rc_ writes the handle into st_. The other way round, the null initializer would wipe
    // the handle afterwards.
    sqlite3_stmt* st_ = nullptr;
    int rc_;
};

// A NULL column gives an empty string. The text is fetched before its byte count, since fetching
// may convert the value, and the explicit length keeps zero bytes inside the text.
std::string textOf(sqlite3_stmt* st, int i) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(st, i))) : std::string();
}

// Takes the columns by position, so its lines must stand in the order of kColumns. Result columns
// count from 0, whereas the parameters in bindRow count from 1.
HistoryRow readRow(sqlite3_stmt* st) {
    HistoryRow r;
    int i = 0;
    r.seq = sqlite3_column_int64(st, i++);
    r.kind = textOf(st, i++);
    r.game = textOf(st, i++);
    r.time = sqlite3_column_int64(st, i++);
    r.timeSource = textOf(st, i++);
    r.betPerLine = sqlite3_column_int64(st, i++);
    r.lines = sqlite3_column_int64(st, i++);
    r.denomination = sqlite3_column_int64(st, i++);
    r.screen = textOf(st, i++);
    r.wins = textOf(st, i++);
    r.gambles = textOf(st, i++);
    r.freeGames = textOf(st, i++);
    r.detail = textOf(st, i++);
    r.win = sqlite3_column_int64(st, i++);
    r.balanceBefore = sqlite3_column_int64(st, i++);
    r.balanceAfter = sqlite3_column_int64(st, i++);
    r.finished = sqlite3_column_int64(st, i++) != 0;
    return r;
}

// Binds the 17 values in the order of kColumns; both lambdas advance the shared index, so swapping
// two lines puts values into the wrong columns. SQLITE_TRANSIENT makes SQLite copy each text, so
// the row need not outlive the call.
void bindRow(sqlite3_stmt* st, const HistoryRow& r) {
    int i = 1;
    auto text = [&](const std::string& s) {
        sqlite3_bind_text(st, i++, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    };
    auto integer = [&](std::int64_t v) { sqlite3_bind_int64(st, i++, v); };
    integer(r.seq);
    text(r.kind);
    text(r.game);
    integer(r.time);
    text(r.timeSource);
    integer(r.betPerLine);
    integer(r.lines);
    integer(r.denomination);
    text(r.screen);
    text(r.wins);
    text(r.gambles);
    text(r.freeGames);
    text(r.detail);
    integer(r.win);
    integer(r.balanceBefore);
    integer(r.balanceAfter);
    integer(r.finished ? 1 : 0);
}

// Appends to out without clearing it, and rows read before a failure stay there. SQLITE_DONE, the
// normal end of stepping, is turned into SQLITE_OK.
int collect(sqlite3* db, sqlite3_stmt* st, std::vector<HistoryRow>& out, std::string& error) {
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) out.push_back(readRow(st));
    if (rc != SQLITE_DONE) {
        error = errorText(db, rc);
        return rc;
    }
    return SQLITE_OK;
}

// Two answers: the return value says whether the table is there, rc whether the question could be
// answered. Both a row and no row leave rc at SQLITE_OK, so false means absent only when rc is
// SQLITE_OK.
bool tableExists(sqlite3* db, const char* name, int& rc) {
    Statement st(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = ?");
    if ((rc = st.prepared()) != SQLITE_OK) return false;
    sqlite3_bind_text(st.get(), 1, name, -1, SQLITE_STATIC);
    rc = sqlite3_step(st.get());
    const bool found = rc == SQLITE_ROW;
    rc = rc == SQLITE_ROW || rc == SQLITE_DONE ? SQLITE_OK : rc;
    return found;
}

}  // namespace

bool isStorageFault(int rc) {
    // Extended codes carry the primary code in their low byte: SQLITE_IOERR_WRITE is 778, and 778
    // & 0xff is 10, SQLITE_IOERR. Without the mask such a code would fall to the default.
    switch (rc & 0xff) {
        case SQLITE_FULL:
        case SQLITE_IOERR:
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

// Goes from cheap to costly and stops at the first finding: presence, columns, version, number
// range, pages. Each statement lives in its own block, so it is finalized before the next step and
// none is left open when the caller goes on to drop the table.
Check check(sqlite3* db) {
    auto damaged = [](std::string why) { return Check{State::damaged, std::move(why)}; };
    int rc = SQLITE_OK;
    const bool present = tableExists(db, kTable, rc);
    if (rc != SQLITE_OK) return damaged("its schema does not read: " + errorText(db, rc));
    if (!present) {
        // A version without its table is what a half-made table leaves.
        const bool versioned = tableExists(db, kVersionTable, rc);
        return versioned ? damaged("the table is gone but its version is there") : Check{State::missing, {}};
    }

    {
        // The name is joined into the text because a table name cannot be a bound parameter. Of
        // each result row, field 1 is the name, 2 the type, 3 the NOT NULL flag and 5 the place in
        // the primary key, 0 for none.
        Statement st(db, std::string("PRAGMA table_info(") + kTable + ")");
        if ((rc = st.prepared()) != SQLITE_OK) return damaged("its columns do not read: " + errorText(db, rc));
        int n = 0;
        std::string found;
        bool same = true;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            const std::string name = textOf(st.get(), 1), type = textOf(st.get(), 2);
            const bool notNull = sqlite3_column_int(st.get(), 3) != 0, pk = sqlite3_column_int(st.get(), 5) != 0;
            found += (found.empty() ? "" : ", ") + name + " " + type;
            // The bound on n comes first, so an extra column never indexes past the array. The
            // last test wants the two flags to differ: the key without NOT NULL, each other column
            // with it. The loop runs on after a mismatch so that the message lists the whole
            // layout found.
            if (n >= kColumnCount || name != kColumns[n].name || type != kColumns[n].type ||
                pk != kColumns[n].primaryKey || notNull == kColumns[n].primaryKey)
                same = false;
            ++n;
        }
        if (rc != SQLITE_DONE) return damaged("its columns do not read: " + errorText(db, rc));
        // The count catches a table that ends early: its columns may each match and still be too
        // few.
        if (!same || n != kColumnCount) return damaged("its columns are " + found);
    }

    {
        Statement st(db, std::string("SELECT version FROM ") + kVersionTable);
        if ((rc = st.prepared()) != SQLITE_OK) return damaged("its version does not read: " + errorText(db, rc));
        std::set<std::int64_t> versions;
        int rows = 0;
        while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
            versions.insert(sqlite3_column_int64(st.get(), 0));
            ++rows;
        }
        if (rc != SQLITE_DONE) return damaged("its version does not read: " + errorText(db, rc));
        // The row count is tested first because begin() may not be dereferenced on an empty set;
        // with no version row the message says 0 rows.
        if (rows != 1 || *versions.begin() != kVersion)
            return damaged(rows == 1 ? "its version is " + std::to_string(*versions.begin())
                                     : "it has " + std::to_string(rows) + " version rows");
    }

    {
        // Numbers that cannot grow would wrap, and the rows numbered after
        // the wrap would replace earlier ones.
        Statement st(db, std::string("SELECT COALESCE(MAX(seq), 0), COALESCE(MIN(seq), 0) FROM ") + kTable);
        // An aggregate without GROUP BY yields one row even for an empty table, where COALESCE
        // turns the NULLs into 0. Anything but SQLITE_ROW is therefore an error.
        if ((rc = st.prepared()) != SQLITE_OK || (rc = sqlite3_step(st.get())) != SQLITE_ROW)
            return damaged("its numbers do not read: " + errorText(db, rc));
        const std::int64_t highest = sqlite3_column_int64(st.get(), 0), lowest = sqlite3_column_int64(st.get(), 1);
        if (highest >= kHistorySeqLimit || lowest <= -kHistorySeqLimit)
            return damaged("its numbers reach " + std::to_string(highest >= kHistorySeqLimit ? highest : lowest) +
                           ", beyond which they cannot grow");
    }

    {
        Statement st(db, std::string("PRAGMA quick_check(") + kTable + ")");
        if ((rc = st.prepared()) != SQLITE_OK) return damaged("its pages do not read: " + errorText(db, rc));
        rc = sqlite3_step(st.get());
        if (rc != SQLITE_ROW) return damaged("its pages do not read: " + errorText(db, rc));
        // A sound table gives the single row "ok"; otherwise the first row describes a problem,
        // and that one is enough for the message.
        const std::string verdict = textOf(st.get(), 0);
        if (verdict != "ok") return damaged("its pages do not read: " + verdict);
    }
    return {};
}

// Makes the table, its index, the version table and the version row together or not at all when no
// transaction is open. Inside one it adds no savepoint, and undoing a partial result is left to
// the caller, as writeHistory does with its own.
std::string create(sqlite3* db) {
    std::string columns;
    for (const Column& c : kColumns)
        columns += (columns.empty() ? "" : ", ") + std::string(c.name) + " " + c.type +
                   (c.primaryKey ? " PRIMARY KEY" : " NOT NULL");
    const std::string sql = std::string("CREATE TABLE ") + kTable + " (" + columns + ");" +
                            "CREATE INDEX " + kTable + "_by_game ON " + kTable + " (kind, game, seq);" +
                            "CREATE TABLE " + kVersionTable + " (version INTEGER NOT NULL);" +
                            "INSERT INTO " + kVersionTable + " (version) VALUES (" + std::to_string(kVersion) + ");";
    std::string error;
    // Autocommit is on exactly when no transaction is open.
    const bool own = sqlite3_get_autocommit(db) != 0;
    if (own && exec(db, "SAVEPOINT history_create", error) != SQLITE_OK) return error;
    if (exec(db, sql, error) != SQLITE_OK) {
        std::string ignored;
        // ROLLBACK TO undoes the work but leaves the savepoint open; without the RELEASE the
        // connection would stay inside a transaction.
        if (own) exec(db, "ROLLBACK TO history_create; RELEASE history_create", ignored);
        return error;
    }
    if (own && exec(db, "RELEASE history_create", error) != SQLITE_OK) return error;
    return {};
}

std::string rebuild(sqlite3* db, bool inTransaction) {
    std::string error;
    const std::string drop = std::string("DROP TABLE IF EXISTS ") + kTable + "; DROP TABLE IF EXISTS " + kVersionTable;
    if (exec(db, drop, error) != SQLITE_OK) {
        // VACUUM cannot run inside a transaction, so the way around a failed drop is closed here.
        if (inTransaction) return error;
        // A table whose pages do not read cannot be dropped: its schema entry is
        // unlinked instead and the vacuum leaves its pages behind.
        std::string unlinkError;
        const std::string unlink = std::string("PRAGMA writable_schema = ON;"
                                               "DELETE FROM sqlite_schema WHERE tbl_name IN ('") +
                                   kTable + "', '" + kVersionTable + "');PRAGMA writable_schema = RESET";
        if (exec(db, unlink, unlinkError) != SQLITE_OK) {
            // The statements stop at the first failure, so the closing RESET may not have run. It
            // is repeated to keep the schema from staying writable on this connection.
            exec(db, "PRAGMA writable_schema = RESET", error);
            return "dropping failed (" + error + "), unlinking too: " + unlinkError;
        }
        if (exec(db, "VACUUM", error) != SQLITE_OK) return "vacuum: " + error;
    }
    return create(db);
}

// Opens no transaction: when a row fails, the rows before it stay written unless the caller rolls
// back. If a batch holds the same seq twice, the later row wins.
int write(sqlite3* db, const std::vector<HistoryRow>& rows, std::string& error) {
    if (rows.empty()) return SQLITE_OK;
    std::string placeholders;
    for (int i = 0; i < kColumnCount; ++i) placeholders += i ? ", ?" : "?";
    Statement insert(db, std::string("INSERT OR REPLACE INTO ") + kTable + " (" + columnList() + ") VALUES (" +
                             placeholders + ")");
    int rc = insert.prepared();
    if (rc != SQLITE_OK) {
        error = errorText(db, rc);
        return rc;
    }
    for (const HistoryRow& r : rows) {
        bindRow(insert.get(), r);
        rc = sqlite3_step(insert.get());
        // The statement is prepared once and must be reset before it can be bound again. The
        // step's code is already in rc, so the reset does not hide a failure.
        sqlite3_reset(insert.get());
        sqlite3_clear_bindings(insert.get());
        if (rc != SQLITE_DONE) {
            error = errorText(db, rc);
            return rc;
        }
    }
    return SQLITE_OK;
}

// Skips the newest kept rows and asks whether one more follows. With kept 3 and five rows, offset
// 3 lands on the fourth newest and the answer is true; with three rows the step ends at once and
// it is false.
bool overLimit(sqlite3* db, const Group& group, int kept) {
    // Reads only: a group within its limit never takes the write lock.
    Statement st(db, std::string("SELECT 1 FROM ") + kTable +
                         " WHERE kind = ?1 AND game = ?2 ORDER BY seq DESC LIMIT 1 OFFSET ?3");
    if (st.prepared() != SQLITE_OK) return true;  // the step itself says what is wrong
    sqlite3_bind_text(st.get(), 1, group.first.data(), static_cast<int>(group.first.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(st.get(), 2, group.second.data(), static_cast<int>(group.second.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(st.get(), 3, kept);
    return sqlite3_step(st.get()) != SQLITE_DONE;
}

// With kept 3 and seqs 1 to 5, offset 2 finds seq 3, so 1 and 2 are candidates; step 1 would
// delete just 1. In a group with fewer than kept rows the inner SELECT is NULL, the comparison is
// never true and nothing goes.
int trimStep(sqlite3* db, const Group& group, int kept, int step, int& deleted, std::string& error) {
    deleted = 0;
    // The oldest rows below the kept-th newest, at most step of them: the
    // index on (kind, game, seq) finds both ends without reading the rest.
    Statement trim(db, std::string("DELETE FROM ") + kTable + " WHERE seq IN (SELECT seq FROM " + kTable +
                           " WHERE kind = ?1 AND game = ?2 AND seq < (SELECT seq FROM " + kTable +
                           " WHERE kind = ?1 AND game = ?2 ORDER BY seq DESC LIMIT 1 OFFSET ?3)"
                           " ORDER BY seq LIMIT ?4)");
    int rc = trim.prepared();
    if (rc != SQLITE_OK) {
        error = errorText(db, rc);
        return rc;
    }
    sqlite3_bind_text(trim.get(), 1, group.first.data(), static_cast<int>(group.first.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(trim.get(), 2, group.second.data(), static_cast<int>(group.second.size()), SQLITE_TRANSIENT);
    // Needs kept of at least 1: SQLite takes a negative offset as 0, so kept 0 would still spare
    // the newest row.
    sqlite3_bind_int(trim.get(), 3, kept - 1);
    sqlite3_bind_int(trim.get(), 4, step);
    rc = sqlite3_step(trim.get());
    if (rc != SQLITE_DONE) {
        error = errorText(db, rc);
        return rc;
    }
    deleted = sqlite3_changes(db);
    return SQLITE_OK;
}

// Numbers each group's rows from its newest, keeps numbers up to perGame, then merges the groups
// by seq. With perGame 2, game A at seqs 1, 2 and 4 and B at 3 of one kind, the result is 2, 3, 4.
int readRecent(sqlite3* db, int perGame, std::vector<HistoryRow>& out, std::int64_t& lastSeq, std::string& error) {
    const std::string cols = columnList();
    Statement st(db, "SELECT " + cols + " FROM (SELECT " + cols +
                         ", ROW_NUMBER() OVER (PARTITION BY kind, game ORDER BY seq DESC) AS newest FROM " + kTable +
                         ") WHERE newest <= ? ORDER BY seq");
    int rc = st.prepared();
    if (rc != SQLITE_OK) {
        error = errorText(db, rc);
        return rc;
    }
    sqlite3_bind_int(st.get(), 1, perGame);
    if ((rc = collect(db, st.get(), out, error)) != SQLITE_OK) return rc;
    // Asked of the whole table, so lastSeq does not depend on perGame; an empty table gives 0. It
    // is set only when both queries succeed.
    Statement last(db, std::string("SELECT COALESCE(MAX(seq), 0) FROM ") + kTable);
    if ((rc = last.prepared()) != SQLITE_OK || (rc = sqlite3_step(last.get())) != SQLITE_ROW) {
        error = errorText(db, rc);
        return rc;
    }
    lastSeq = sqlite3_column_int64(last.get(), 0);
    return SQLITE_OK;
}

int readAll(sqlite3* db, std::vector<HistoryRow>& out, std::string& error) {
    Statement st(db, "SELECT " + columnList() + " FROM " + kTable + " ORDER BY seq");
    const int rc = st.prepared();
    if (rc != SQLITE_OK) {
        error = errorText(db, rc);
        return rc;
    }
    return collect(db, st.get(), out, error);
}

}  // namespace vs::historytable
