// The audit of the browser's kill test (tests/web/kill.test.js), which closes
// the page at random moments during auto play and opens it again: the saves
// the pages announced, each run's start and the store at the end, checked by
// the same rules as the desktop's kill test. The browser test writes, in the
// folder VS_WEB_KILL_DIR, the save log (saves.log) and copies of the stored
// files as each run began (run-K/) and at the end (end/), and runs this test;
// without that folder it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "killtest/SaveAudit.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

TEST(WebSaveLog, NoWinIsLostOrCountedTwiceAcrossClosedPages) {
    const char* env = std::getenv("VS_WEB_KILL_DIR");
    if (!env || !*env) GTEST_SKIP() << "the browser's kill test runs this with its folder";
    const fs::path dir = env;
    ASSERT_TRUE(fs::exists(dir / "saves.log")) << dir;
    std::size_t runs = 0;
    std::ifstream in(dir / "saves.log");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("run\t", 0) == 0) ++runs;
    ASSERT_GT(runs, 0u);
    std::vector<std::optional<HistoryRow>> historyAtStart(runs);
    for (std::size_t k = 0; k < runs; ++k) historyAtStart[k] = storedState(dir / ("run-" + std::to_string(k))).lastRow;
    // The first page opens on a fresh browser profile: whatever new account it makes.
    const AuditCounts counts = auditRuns(readSaveLog(dir / "saves.log", runs), {}, historyAtStart);
    const std::size_t rows = auditEnd(dir / "end");
    std::cout << "runs " << runs << ", starts checked " << counts.resumes << ", saves audited " << counts.audited
              << ", history rows " << rows << "\n";
    EXPECT_GT(counts.resumes, runs / 2) << "too few pages got as far as their start";
    EXPECT_GT(counts.audited, runs) << "the pages played too little to prove anything";
}

}  // namespace
}  // namespace vs
