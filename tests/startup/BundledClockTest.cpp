// The installed game's clock: with the time server it is set to on this
// machine and none answering, the game starts its own beside it, the free
// ticket's clock arrives, and the server ends with the game, also when the
// game is killed outright. A server that answers already is left to serve.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "account/AccountRecord.h"
#include "platform/net/LoopbackListener.h"
#include "platform/os/BundledTimeServer.h"
#include "support/TempFolder.h"

// POSIX leaves it to the program to declare this. start() copies it, since posix_spawn is handed a
// complete environment.
extern char** environ;

namespace vs {
namespace {

using namespace std::chrono_literals;

// Polls cond for up to ms of real time.
bool eventually(const std::function<bool()>& cond, std::chrono::milliseconds ms = 20000ms) {
    const auto deadline = std::chrono::steady_clock::now() + ms;
    while (std::chrono::steady_clock::now() < deadline) {
        if (cond()) return true;
        std::this_thread::sleep_for(20ms);
    }
    // One last try after the deadline counts a condition that came true during the final sleep,
    // and makes sure that cond is tested at least once.
    return cond();
}

// A process gone, or a zombie no one has reaped yet (a container's first
// process may never reap it).
bool ended(pid_t pid) {
    // Signal 0 delivers nothing and just tells whether the process exists. A zombie still exists,
    // hence the look at its state below.
    if (::kill(pid, 0) != 0) return true;
    const std::string stat = test::fileBytes("/proc/" + std::to_string(pid) + "/stat");
    // The state letter follows the command name, which is in parentheses and may contain a ')'
    // itself, so the last one counts: in "12 (a) b) Z 1" the letter two places after it is Z.
    const auto close = stat.rfind(')');
    return close != std::string::npos && close + 2 < stat.size() && stat[close + 2] == 'Z';
}

// A port on 127.0.0.1 that nothing listens on now.
int freePort() {
    int port = 0;
    // Port 0 lets the system choose an unused port and report it in port. The listener is closed
    // again so that the game's server can bind that number.
    const int fd = listenOnLoopback(0, &port);
    ::close(fd);
    return port;
}

// start() runs the game with its files below root. The tests then follow it from outside, through
// its log, its stored properties and its port, and endGame() stops and reaps it.
class BundledClock : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp leaves out the test body but not TearDown, which finds game still at -1.
        if (access(VS_GAME_EXE, X_OK) != 0) GTEST_SKIP() << "the game is not built";
        ASSERT_FALSE(root.empty());
        port = freePort();
        ASSERT_GT(port, 0);
    }
    void TearDown() override {
        // Cleans up after a test that stopped early. The check matters because kill with -1 would
        // signal every process this user may signal.
        if (game > 0) {
            ::kill(game, SIGKILL);
            ::waitpid(game, nullptr, 0);
        }
    }
    // The game drawing off screen, its folders under the test's own, set to
    // the time server on `port`.
    void start() {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) env.emplace_back(*e);
        for (const char* v : {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"})
            env.emplace_back(v);
        env.push_back("XDG_DATA_HOME=" + root + "/data");
        env.push_back("XDG_STATE_HOME=" + root + "/state");
        std::vector<std::string> args{VS_GAME_EXE, "--time-server", "http://127.0.0.1:" + std::to_string(port) + "/"};
        // The pointers refer to the strings' own storage, so args and env must stay unchanged
        // until the spawn. The closing null is how the child finds the end of the list.
        auto pointers = [](std::vector<std::string>& v) {
            std::vector<char*> p;
            for (std::string& s : v) p.push_back(s.data());
            p.push_back(nullptr);
            return p;
        };
        std::vector<char*> argv = pointers(args), envp = pointers(env);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, (root + "/out.txt").c_str(), O_WRONLY | O_CREAT, 0600);
        // Comes after the open above, so that standard error goes into the same file as standard
        // output.
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        // posix_spawn returns an error number, not -1, when it fails.
        ASSERT_EQ(posix_spawn(&game, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
    }
    std::string log() const { return test::fileBytes(root + "/state/varento-slots/varento-slots.log"); }
    // The bundled server's process, once the log names it.
    std::optional<pid_t> serverPid() const {
        std::smatch m;
        // Needs a name of its own: the matches in m point into this string, and a temporary would
        // be gone before m[1] is read.
        const std::string text = log();
        if (!std::regex_search(text, m, std::regex("started the time server .* \\(process ([0-9]+)\\)")))
            return std::nullopt;
        return static_cast<pid_t>(std::stol(m[1]));
    }
    // The stored free-ticket time: set from the server clock at its first tick.
    int storedTicketTime() const {
        sqlite3* db = nullptr;
        std::optional<std::string> value;
        const std::string path = root + "/data/Varento/VarentoSlots/properties.db";
        // Opened read-only, so polling before the game has made its store creates no file. A store
        // or row that is not there yet leaves value empty.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, "SELECT value FROM properties WHERE name = 'terminal_data'", -1, &st,
                                   nullptr) == SQLITE_OK &&
                sqlite3_step(st) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            sqlite3_finalize(st);
        }
        // Also needed after a failed open, which can still hand out a handle.
        sqlite3_close(db);
        return readFreeTicketTime(AccountFields::read(value).freeTicketField);
    }
    // Returns the raw wait status, to be read with WIFEXITED and the like. Setting game to -1
    // keeps TearDown from signalling a process number that is no longer the game's.
    int endGame(int signal) {
        ::kill(game, signal);
        int status = 0;
        ::waitpid(game, &status, 0);
        game = -1;
        return status;
    }

    // Must be declared before root, which is initialised from it.
    test::TempFolder folder{"vs-clock"};
    const std::string root = folder.path();
    int port = 0;
    pid_t game = -1;
};

TEST(BundledClockAddress, OnlyAnHttpAddressWithAHostAndAPortInRangeIsRead) {
    struct Case {
        const char* url;
        bool ok;
        const char* host;
        int port;
    };
    // A missing port means 80, but a colon with nothing after it is an error, and 99999 is beyond
    // the highest port, 65535.
    const Case cases[] = {
        {"http://127.0.0.1:8765/", true, "127.0.0.1", 8765}, {"http://localhost/", true, "localhost", 80},
        {"http://example.invalid:81", true, "example.invalid", 81}, {"https://127.0.0.1:8765/", false, "", 0},
        {"http://127.0.0.1:99999/", false, "", 0},          {"http://127.0.0.1:/", false, "", 0},
        {"http://:8765/", false, "", 0},                    {"127.0.0.1:8765", false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpAddress a;
        ASSERT_EQ(parseHttpAddress(c.url, a), c.ok);
        if (!c.ok) continue;
        EXPECT_EQ(a.host, c.host);
        EXPECT_EQ(a.port, c.port);
    }
}

TEST_F(BundledClock, TheGameStartsItsOwnServerTheClockArrivesAndTheServerEndsWithTheGame) {
    // SIGTERM lets the game shut down in order. After SIGKILL it can run no more code, so the
    // server's end cannot depend on the game's own cleanup.
    for (int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal == SIGTERM ? "the game ends" : "the game is killed");
        start();
        std::optional<pid_t> server;
        // The assignment inside the condition keeps the process number for the check after the
        // game has ended.
        ASSERT_TRUE(eventually([&] { return (server = serverPid()).has_value(); })) << log();
        EXPECT_TRUE(loopbackAnswers(port, 1000));
        const int now = static_cast<int>(std::time(nullptr));
        // The 5 seconds allow for a tick that was stored before now was read.
        EXPECT_TRUE(eventually([&] { return storedTicketTime() >= now - 5; })) << "the clock never arrived\n" << log();
        const int status = endGame(signal);
        if (signal == SIGTERM) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        }
        EXPECT_TRUE(eventually([&] { return ended(*server); })) << "the server outlived the game";
        // The second round uses the same port, where a server that still answered would keep the
        // game from starting its own.
        EXPECT_TRUE(eventually([&] { return !loopbackAnswers(port, 200); }));
        std::error_code ec;
        // An old log would give the next round the previous server's process number, and an old
        // store could pass for a fresh tick.
        std::filesystem::remove_all(root + "/state", ec);
        std::filesystem::remove_all(root + "/data", ec);
    }
}

TEST_F(BundledClock, AServerThatAnswersAlreadyIsLeftToServe) {
    int bound = 0;
    // The test itself takes the port. It accepts no connection and sends no reply, so being able
    // to connect is enough for the game to leave the port alone.
    const int listener = listenOnLoopback(port, &bound);
    ASSERT_GE(listener, 0);
    start();
    EXPECT_TRUE(eventually([&] { return log().find("a time server answers on 127.0.0.1:") != std::string::npos; }))
        << log();
    endGame(SIGTERM);
    ::close(listener);
    // Looked at after the game has ended, so a server started late would show in the log too.
    EXPECT_FALSE(serverPid().has_value()) << log();
}

}  // namespace
}  // namespace vs
