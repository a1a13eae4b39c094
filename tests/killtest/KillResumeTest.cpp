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
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>

#include "killtest/SaveAudit.h"

namespace vs {
namespace {

namespace fs = std::filesystem;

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

    const std::vector<RunLog> all = readSaveLog(log, runs);
    // Before the first run: the account its set-up stores, or nothing at all
    // when the kill came before that set-up did.
    const AuditCounts counts = auditRuns(all, {Saved{"5000000#20000#-1#-1", "-"}, Saved{"", "-"}}, historyAtStart);
    const std::size_t audited = counts.audited, resumes = counts.resumes;
    const std::size_t rows = auditEnd(dir);
    std::cout << "kills " << killedMidRun << ", starts checked " << resumes << ", saves audited " << audited
              << ", history rows " << rows << "\n";
    EXPECT_GT(audited, static_cast<std::size_t>(kills)) << "the runs played too little to prove anything";
    if (!HasFailure() && !std::getenv("VS_KILL_KEEP")) fs::remove_all(dir);
}

}  // namespace
}  // namespace vs
