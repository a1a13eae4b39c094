// The bundled time server, run as its own process on a free port.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "client/SyncTimer.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/curl/CurlHttpClient.h"

// POSIX leaves it to the program to declare environ; handing it to posix_spawn gives the child
// this process's environment.
extern char** environ;

namespace vs {
namespace {

// Owns one server child from construction to stop(). A pid of -1 means that nothing runs, because
// the tool is absent or did not start, and the tests turn that into a skip. A port of 0 next to a
// live pid means the first line was not the expected one, and that fails the test.
class TimeServerProcess {
public:
    TimeServerProcess() {
        std::string exe = std::string(VS_TOOLS_DIR) + "/varento-timeserver";
        if (access(exe.c_str(), X_OK) != 0) return;
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, so the line that tells the
        // port can be read here.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {exe.data(), const_cast<char*>("0"), nullptr};
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the write end has to go before the read below. With it open, a
        // child that ends without printing would give no end of file, and fgets would wait
        // forever.
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[128] = {0};
        // Blocks until the child has printed a line or closed its output, so once the constructor
        // returns with a port the server has announced itself.
        if (pid > 0 && f && std::fgets(line, sizeof line, f)) std::sscanf(line, "listening on 127.0.0.1:%d", &port);
        if (f) std::fclose(f);
    }
    ~TimeServerProcess() { stop(); }
    // Sends SIGTERM and returns the exit status (-1 when it did not exit cleanly).
    int stop() {
        if (pid <= 0) return -1;
        kill(pid, SIGTERM);
        int status = 0;
        waitpid(pid, &status, 0);
        // Forgetting the pid lets the destructor run after an explicit stop() without signalling
        // or waiting for a process that was already reaped.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    pid_t pid = -1;
    int port = 0;
};

TEST(TimeServerTool, AnswersTheUnixTimeAtTheRootAnd404Elsewhere) {
    TimeServerProcess server;
    if (server.pid <= 0) GTEST_SKIP() << "varento-timeserver is not built";
    ASSERT_GT(server.port, 0);
    VirtualEventLoop loop;
    CurlHttpClient client(loop);
    const std::string base = "http://127.0.0.1:" + std::to_string(server.port);

    std::optional<HttpResult> root, other;
    client.get(base + "/", [&](const HttpResult& r) { root = r; });
    client.get(base + "/time", [&](const HttpResult& r) { other = r; });
    // Both requests are under way together, and the loop runs until both callbacks have filled
    // their optionals or 15 seconds are up.
    ASSERT_TRUE(loop.runPendingUntil([&] { return root && other; }, 15000));

    ASSERT_TRUE(root->ok) << root->error;
    EXPECT_EQ(root->status, 200);
    ASSERT_FALSE(root->body.empty());
    EXPECT_EQ(root->body.back(), '\n');
    auto seconds = SyncTimer::parseTime(root->body);
    ASSERT_TRUE(seconds.has_value()) << root->body;
    EXPECT_NEAR(static_cast<double>(*seconds), static_cast<double>(std::time(nullptr)), 5.0);

    ASSERT_TRUE(other->ok) << other->error;
    EXPECT_EQ(other->status, 404);

    // A status of 0 needs the server to end by itself on SIGTERM; death by the signal would make
    // WIFEXITED false and give -1.
    EXPECT_EQ(server.stop(), 0);
}

// A client that connects and sends nothing is served on its own: the next
// client's answer comes while the silent one is still waited for.
TEST(TimeServerTool, ASilentClientHoldsUpNoOtherClient) {
    TimeServerProcess server;
    if (server.pid <= 0) GTEST_SKIP() << "varento-timeserver is not built";
    ASSERT_GT(server.port, 0);
    const int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(silent, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(server.port));
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);

    VirtualEventLoop loop;
    CurlHttpClient client(loop);
    std::optional<HttpResult> answer;
    client.get("http://127.0.0.1:" + std::to_string(server.port) + "/", [&](const HttpResult& r) { answer = r; });
    ASSERT_TRUE(loop.runPendingUntil([&] { return answer.has_value(); }, 15000));
    ASSERT_TRUE(answer->ok) << answer->error;
    EXPECT_EQ(answer->status, 200);
    EXPECT_TRUE(SyncTimer::parseTime(answer->body).has_value()) << answer->body;

    // Still open and unanswered: the server did not have to give up on it first.
    pollfd p{silent, POLLIN | POLLRDHUP, 0};
    // With a zero time-out poll only looks at the present state: 0 means no data, no hang-up and
    // no error on the silent connection.
    EXPECT_EQ(poll(&p, 1, 0), 0) << "the silent client was answered or dropped before the second was served";
    close(silent);
    EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace vs
