// varento-history on a data folder: the stored rows as text, JSON or CSV, a
// game's alone or the newest few, the ledger checked from them, and clear
// refusals; the folder is read and never written.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "account/HistoryEntry.h"
#include "support/ChildProgram.h"
#include "support/RealStoreTest.h"
#include "support/TempFolder.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

// The tool runs as a separate program from the folder VS_TOOLS_DIR names at compile time, so it
// has to be built before these tests run.
const std::string kTool = std::string(VS_TOOLS_DIR) + "/varento-history";

// Goes through HistoryEntry and toHistoryRow, so the columns get their form from the account code.
// A win of 0 leaves the win list empty. At 5 a line, 9 lines and denomination 10 the stake is 450,
// as in round 1 from 10000 to 9550.
HistoryRow roundRow(std::int64_t seq, std::int64_t before, std::int64_t after, std::int64_t win) {
    HistoryEntry e;
    e.seq = seq;
    e.game = "lumarel";
    e.time = 1700000000 + seq;
    e.serverTime = true;
    e.betPerLine = 5;
    e.lines = 9;
    e.denomination = 10;
    e.spin.screen = {8, 10, 6, 0, 1, 11, 11, 4, 12, 8, 7, 6, 4, 11, 1};
    if (win) e.spin.wins = {{"line", 1, win, 3, 2}};
    e.win = win;
    e.balanceBefore = before;
    e.balanceAfter = after;
    e.finished = true;
    return toHistoryRow(e);
}

HistoryRow bonusRow(std::int64_t seq, std::int64_t before, std::int64_t after) {
    HistoryEntry e;
    e.seq = seq;
    e.kind = HistoryKind::bonus;
    e.time = 1700000100;
    // The amount is text, not a number, and the JSON test expects the string "1000" back.
    e.detail = {{"chips", std::string("1000")}};
    e.balanceBefore = before;
    e.balanceAfter = after;
    return toHistoryRow(e);
}

class HistoryToolTest : public test::RealStoreTest {
protected:
    void SetUp() override {
        RealStoreTest::SetUp();
        openStore(folder.path() + "/properties.db");
        StoreBatch b;
        b.rows = {{"terminal_data", "19750#20000#-1#-1"}};
        // The balances form a chain, each row beginning where the one before ended: 10000, 9550,
        // 9750, 19750. The ledger check relies on it, and the record above holds the last figure.
        b.history = {roundRow(1, 10000, 9550, 0), roundRow(2, 9550, 9750, 20), bonusRow(3, 9750, 19750)};
        ASSERT_TRUE(writeRows(std::move(b)).ok);
        // Closing the store lets the tool find the folder at rest, so a later change in the
        // listing is the tool's doing.
        store.reset();
    }
    test::ProgramRun tool(std::vector<std::string> args) {
        args.insert(args.begin(), kTool);
        // With AddressSanitizer built in, this switches leak detection off for the child; other
        // builds ignore the variable.
        return test::runProgram(args, {{"ASAN_OPTIONS", "detect_leaks=0"}});
    }
    test::ProgramRun onFolder(std::vector<std::string> args) {
        args.insert(args.begin(), {"--data", folder.path()});
        return tool(args);
    }
    std::vector<std::string> files() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    test::TempFolder folder{"vs-history-tool-"};
};

TEST_F(HistoryToolTest, PrintsEveryRowOldestFirstAndNeverWritesTheFolder) {
    const auto before = files();
    const test::ProgramRun text = onFolder({});
    ASSERT_EQ(text.exitStatus, 0) << text.output;
    // 1700000001, the time of row 1, is 22:13:21 on that day in UTC.
    EXPECT_NE(text.output.find("#1  2023-11-14T22:13:21Z (server clock)  round lumarel  balance 10000 -> 9550"),
              std::string::npos)
        << text.output;
    EXPECT_NE(text.output.find("line 1: 2 x 3 = 20"), std::string::npos);
    EXPECT_NE(text.output.find("bonus  balance 9750 -> 19750"), std::string::npos);
    EXPECT_LT(text.output.find("#1 "), text.output.find("#3 "));
    EXPECT_EQ(files(), before);
}

TEST_F(HistoryToolTest, JsonCsvAGamesRowsAndTheNewestFew) {
    const test::ProgramRun json = onFolder({"--json"});
    ASSERT_EQ(json.exitStatus, 0) << json.output;
    const nlohmann::json rows = nlohmann::json::parse(json.output);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1]["wins"][0]["win"], 20);
    EXPECT_EQ(rows[2]["detail"]["chips"], "1000");
    EXPECT_EQ(rows[0]["screen"]["symbols"].size(), 15u);

    const test::ProgramRun csv = onFolder({"--csv", "--game", "lumarel"});
    ASSERT_EQ(csv.exitStatus, 0) << csv.output;
    // The header and the two lumarel rounds make three lines; the bonus has no game, so the filter
    // leaves it out.
    EXPECT_EQ(std::count(csv.output.begin(), csv.output.end(), '\n'), 3) << csv.output;
    EXPECT_EQ(csv.output.rfind("seq,kind,game,time,", 0), 0u);
    // A quote inside a quoted CSV field is doubled, so {"marked":[] appears as "{""marked"":[].
    EXPECT_NE(csv.output.find("\"{\"\"marked\"\":[]"), std::string::npos) << "JSON columns are quoted";

    const test::ProgramRun last = onFolder({"--json", "--last", "1"});
    ASSERT_EQ(last.exitStatus, 0);
    const nlohmann::json one = nlohmann::json::parse(last.output);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0]["seq"], 3);
}

TEST_F(HistoryToolTest, TheLedgerIsCheckedFromTheHistoryAlone) {
    const test::ProgramRun ok = onFolder({"--check", "--game", "lumarel"});
    EXPECT_EQ(ok.exitStatus, 0) << ok.output;
    // Three rows have two links, 1 to 2 and 2 to 3. The second leads to the bonus, which is not a
    // lumarel row, so the game filter does not narrow the check.
    EXPECT_NE(ok.output.find("ledger: 2 links checked, 0 gaps, 0 breaks"), std::string::npos) << ok.output;
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder.path() + "/properties.db").c_str(), &db), SQLITE_OK);
    // Moves the start of row 3 from 9750 to 9700 with plain SQL, which breaks the link to row 2
    // and must turn the exit status to 1.
    ASSERT_EQ(sqlite3_exec(db, "UPDATE round_history SET balance_before = 9700 WHERE seq = 3", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    const test::ProgramRun broken = onFolder({"--check"});
    EXPECT_EQ(broken.exitStatus, 1);
    EXPECT_NE(broken.output.find("ledger break: #2 ends at 9750, #3 begins at 9700"), std::string::npos)
        << broken.output;
}

TEST_F(HistoryToolTest, RefusesWhatItCannotRead) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    };
    const std::string empty = folder.path() + "/empty";
    fs::create_directory(empty);
    // Status 1 stands for a folder without a store, status 2 for a command line the tool does not
    // accept. The arguments go to tool() directly, since onFolder() would put a valid --data in
    // front.
    const Case cases[] = {
        {{"--data", empty}, 1, "no store in"},
        {{"--data", folder.path() + "/missing"}, 1, "no store in"},
        {{"--bogus"}, 2, "usage:"},
        {{"--json", "--csv"}, 2, "excludes"},
        {{"--last", "0"}, 2, "--last"},
    };
    for (const Case& c : cases) {
        const test::ProgramRun r = tool(c.args);
        EXPECT_EQ(r.exitStatus, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
    EXPECT_FALSE(fs::exists(folder.path() + "/missing")) << "the tool makes no folder";
    EXPECT_EQ(tool({"--help"}).exitStatus, 0);
    EXPECT_NE(tool({"--version"}).output.find("varento-history"), std::string::npos);
}

}  // namespace
}  // namespace vs
