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
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "client/SyncTimer.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/curl/CurlHttpClient.h"

// POSIX leaves the declaration of environ to the program. It is handed to posix_spawn so that the
// child gets this process's environment.
extern char** environ;

namespace vs {
namespace {

// Runs the tool as a child on port 0, so the system picks a free port, and learns that port from
// the line the child prints. pid stays -1 when the tool is absent or does not start, which the
// tests take as their cue to skip; port stays 0 when no listening line came.
class TimeServerProcess {
public:
    explicit TimeServerProcess(std::vector<std::string> extra = {}) {
        std::string exe = std::string(VS_TOOLS_DIR) + "/varento-timeserver";
        if (access(exe.c_str(), X_OK) != 0) return;
        std::vector<std::string> args{exe, "0"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        // argv points into the strings of args, so args must not change from here until the spawn
        // has returned.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's writing end, where the constructor reads
        // the port line.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent's copy of the writing end must go before reading: while it is open, fgets
        // would see no end of file from a child that exits without printing, and would wait for
        // ever.
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[128] = {0};
        // Blocks until the child prints a line or closes its output, so no sleep or retry is
        // needed before the first connection.
        if (pid > 0 && f && std::fgets(line, sizeof line, f)) std::sscanf(line, "listening on 127.0.0.1:%d", &port);
        if (f) std::fclose(f);
    }
    ~TimeServerProcess() { stop(); }
    // Sends SIGTERM and returns the exit status (-1 when it did not exit cleanly).
    int stop() {
        // A second call, such as the destructor's after a test has already stopped the server,
        // does nothing. pid is reset below for this, since the system may give a reaped id to
        // another process.
        if (pid <= 0) return -1;
        kill(pid, SIGTERM);
        int status = 0;
        // Also collects a child that has ended by itself: it stays a zombie until waited for, so
        // the signal changes nothing and its own exit status is returned.
        waitpid(pid, &status, 0);
        pid = -1;
        // Death by the signal itself counts as -1, so a test that expects 0 requires the server to
        // catch SIGTERM and exit in order.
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
    // Both requests are under way together, and the wait ends when both callbacks have filled
    // their results or the limit passes.
    ASSERT_TRUE(loop.runPendingUntil([&] { return root && other; }, 15000));

    ASSERT_TRUE(root->ok) << root->error;
    EXPECT_EQ(root->status, 200);
    ASSERT_FALSE(root->body.empty());
    EXPECT_EQ(root->body.back(), '\n');
    auto seconds = SyncTimer::parseTime(root->body);
    ASSERT_TRUE(seconds.has_value()) << root->body;
    // Five seconds allow for the time between the server's reading of its clock and this one.
    EXPECT_NEAR(static_cast<double>(*seconds), static_cast<double>(std::time(nullptr)), 5.0);

    // ok speaks of the exchange, not of the status: a 404 that arrives whole is still ok.
    ASSERT_TRUE(other->ok) << other->error;
    EXPECT_EQ(other->status, 404);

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
    // With a zero wait, poll returns 0 only if nothing has happened on the socket: no bytes, no
    // closing by the server, no error. It has to be asked before the close below.
    EXPECT_EQ(poll(&p, 1, 0), 0) << "the silent client was answered or dropped before the second was served";
    close(silent);
    EXPECT_EQ(server.stop(), 0);
}

// One request as written, the whole answer as it came (the server closes).
std::string httpExchange(int port, const std::string& request) {
    // Reads until the server closes, so bytes sent beyond the declared length would show up too. A
    // failed connect or a short send gives an empty string, which then fails the caller's status
    // check.
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    std::string got;
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        char buf[4096];
        ssize_t n;
        while ((n = recv(fd, buf, sizeof buf, 0)) > 0) got.append(buf, static_cast<std::size_t>(n));
    }
    close(fd);
    return got;
}

// extraHeaders must end each of its lines with \r\n, because the blank line that closes the head
// is appended straight after it.
std::string get(int port, const std::string& target, const std::string& method = "GET",
                const std::string& extraHeaders = "") {
    return httpExchange(port, method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders + "\r\n");
}

std::string headerOf(const std::string& answer, const std::string& name) {
    // The leading line break makes the name match only at the start of a line, and in exactly this
    // spelling.
    const auto at = answer.find("\r\n" + name + ": ");
    // A match behind the blank line belongs to the body and does not count as a header.
    if (at == std::string::npos || at > answer.find("\r\n\r\n")) return "(none)";
    // The 4 covers the line break before the name and the colon and space after it: for Allow, the
    // value starts 9 characters after at.
    const auto from = at + 4 + name.size();
    return answer.substr(from, answer.find("\r\n", from) - from);
}

std::string statusOf(const std::string& answer) { return answer.substr(0, answer.find("\r\n")); }

// An answer that never came and an empty body both give an empty string, so the tests that expect
// no body check the status first.
std::string bodyOf(const std::string& answer) {
    const auto at = answer.find("\r\n\r\n");
    return at == std::string::npos ? "" : answer.substr(at + 4);
}

// The browser build is served under /play/ on the time's own origin; the root
// stays the time, now readable by a page of any origin.
TEST(TimeServerTool, ServesTheBrowserBuildUnderPlayBesideTheTime) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("vs-serve-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "site");
    std::ofstream(dir / "site" / "index.html") << "<!doctype html>";
    // The length is given because the bytes include zeros: built from the pointer alone, the
    // string would end before its first character. These 8 bytes are the Content-Length expected
    // below.
    std::ofstream(dir / "site" / "varento-slots.wasm", std::ios::binary) << std::string("\0asm\1\0\0\0", 8);
    std::ofstream(dir / "secret.txt") << "secret";
    // --time fixes the answer, so the body can be compared exactly instead of within a tolerance.
    TimeServerProcess server({"--serve", (dir / "site").string(), "--time", "1700000000"});
    if (server.pid <= 0) GTEST_SKIP() << "varento-timeserver is not built";
    ASSERT_GT(server.port, 0);

    const std::string time = get(server.port, "/");
    EXPECT_EQ(statusOf(time), "HTTP/1.1 200 OK");
    EXPECT_EQ(bodyOf(time), "1700000000\n");
    EXPECT_EQ(headerOf(time, "Access-Control-Allow-Origin"), "*");
    EXPECT_EQ(headerOf(time, "Cache-Control"), "no-store");

    // The redirect adds the slash because a browser resolves a page's relative links against its
    // folder: from /play they would point at the root. The query has to survive the move.
    EXPECT_EQ(statusOf(get(server.port, "/play")), "HTTP/1.1 301 Moved Permanently");
    EXPECT_EQ(headerOf(get(server.port, "/play"), "Location"), "/play/");
    EXPECT_EQ(headerOf(get(server.port, "/play?logsaves=1"), "Location"), "/play/?logsaves=1");

    const std::string index = get(server.port, "/play/?x=1");
    EXPECT_EQ(statusOf(index), "HTTP/1.1 200 OK");
    EXPECT_EQ(bodyOf(index), "<!doctype html>");
    EXPECT_EQ(headerOf(index, "Content-Type"), "text/html; charset=utf-8");
    // Browsers isolate a page, and so allow it shared memory between threads, only when this
    // header and the next are both present.
    EXPECT_EQ(headerOf(index, "Cross-Origin-Opener-Policy"), "same-origin");
    EXPECT_EQ(headerOf(index, "Cross-Origin-Embedder-Policy"), "require-corp");
    // no-cache lets the browser keep a copy but makes it ask before each use, which the ETag
    // exchange below answers; the time is no-store and is not kept at all.
    EXPECT_EQ(headerOf(index, "Cache-Control"), "no-cache");

    const std::string wasm = get(server.port, "/play/varento-slots.wasm");
    EXPECT_EQ(headerOf(wasm, "Content-Type"), "application/wasm");
    EXPECT_EQ(headerOf(wasm, "Content-Length"), "8");
    EXPECT_EQ(bodyOf(wasm).size(), 8u);
    // A copy kept by the browser is confirmed without the body.
    const std::string again =
        get(server.port, "/play/varento-slots.wasm", "GET", "If-None-Match: " + headerOf(wasm, "ETag") + "\r\n");
    EXPECT_EQ(statusOf(again), "HTTP/1.1 304 Not Modified");
    EXPECT_EQ(bodyOf(again), "");

    // HEAD announces the length that GET would send, yet nothing may follow the blank line.
    const std::string head = get(server.port, "/play/varento-slots.wasm", "HEAD");
    EXPECT_EQ(statusOf(head), "HTTP/1.1 200 OK");
    EXPECT_EQ(headerOf(head, "Content-Length"), "8");
    EXPECT_EQ(bodyOf(head), "");

    const std::string post = get(server.port, "/play/index.html", "POST");
    EXPECT_EQ(statusOf(post), "HTTP/1.1 405 Method Not Allowed");
    EXPECT_EQ(headerOf(post, "Allow"), "GET, HEAD");

    // The first two climb out of the folder, plain and escaped; the last names a file that does
    // exist, but is served only below /play/.
    for (const char* outside : {"/play/../secret.txt", "/play/%2e%2e/secret.txt", "/secret.txt", "/index.html"})
        EXPECT_EQ(statusOf(get(server.port, outside)), "HTTP/1.1 404 Not Found") << outside;
    EXPECT_EQ(server.stop(), 0);
    fs::remove_all(dir);
}

// --host chooses the address; what is not an IPv4 address is refused at once.
TEST(TimeServerTool, ListensOnTheHostItIsGiven) {
    TimeServerProcess loopback({"--host", "127.0.0.1"});
    if (loopback.pid <= 0) GTEST_SKIP() << "varento-timeserver is not built";
    ASSERT_GT(loopback.port, 0);
    EXPECT_EQ(statusOf(get(loopback.port, "/")), "HTTP/1.1 200 OK");
    EXPECT_EQ(loopback.stop(), 0);

    TimeServerProcess wrong({"--host", "not-an-address"});
    // The process did start, so pid is set and the test is not skipped; it printed no listening
    // line, and its own exit status 1 is what stop returns.
    EXPECT_EQ(wrong.port, 0);
    EXPECT_EQ(wrong.stop(), 1);
}

// Without --serve nothing but the time is answered.
TEST(TimeServerTool, ServesNoFilesUnlessAskedTo) {
    TimeServerProcess server;
    if (server.pid <= 0) GTEST_SKIP() << "varento-timeserver is not built";
    EXPECT_EQ(statusOf(get(server.port, "/play/")), "HTTP/1.1 404 Not Found");
    // Without a folder to serve, even the redirect to /play/ is absent.
    EXPECT_EQ(statusOf(get(server.port, "/play")), "HTTP/1.1 404 Not Found");
    EXPECT_EQ(server.stop(), 0);
}

}  // namespace
}  // namespace vs
