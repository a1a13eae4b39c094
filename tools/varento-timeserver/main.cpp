// A small time server for the app on this machine: GET / answers the current
// Unix time in whole seconds and a newline. Usage: varento-timeserver [PORT]
// (0 picks a free port). Prints "listening on 127.0.0.1:PORT" on stdout once
// ready; what goes wrong goes to the log (stderr).
// Each client is served on its own thread and given 2 s to send its request,
// so a client that connects and stays silent holds up no one else; past
// kMaxClients at once a client is turned away with a 503.

#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <system_error>
#include <thread>

#include "cli/CommandLine.h"
#include "platform/core/Logger.h"
#include "platform/net/LoopbackListener.h"

#ifndef VS_TIME_SERVER_PORT
#define VS_TIME_SERVER_PORT 8765
#endif

namespace {

volatile sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

constexpr std::size_t kMaxRequestBytes = 8192;
constexpr int kReadTimeoutMs = 2000;
constexpr int kMaxClients = 64;

std::atomic<int> g_clients{0};

vs::Logger g_log;


std::string response(int status, const char* reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
}

void serve(int fd) {
    std::string head;
    if (!vs::readRequestHead(fd, head, kMaxRequestBytes, kReadTimeoutMs, &g_stop)) return;
    std::string line = head.substr(0, head.find_first_of("\r\n"));
    auto sp1 = line.find(' ');
    auto sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) {
        vs::sendAll(fd, response(400, "Bad Request", "Bad Request\n"));
        return;
    }
    std::string method = line.substr(0, sp1);
    std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string path = target.substr(0, target.find('?'));
    if (path != "/") {
        vs::sendAll(fd, response(404, "Not Found", "Not Found\n"));
    } else if (method != "GET") {
        vs::sendAll(fd, response(405, "Method Not Allowed", "Method Not Allowed\n"));
    } else {
        vs::sendAll(fd, response(200, "OK", std::to_string(static_cast<long long>(std::time(nullptr))) + "\n"));
    }
}

void finish(int fd) {
    shutdown(fd, SHUT_WR);
    close(fd);
}

void serveOnItsOwnThread(int fd) {
    if (g_clients.load() >= kMaxClients) {
        vs::sendAll(fd, response(503, "Service Unavailable", "Busy\n"));
        finish(fd);
        return;
    }
    g_clients.fetch_add(1);
    // The thread starts with the stop signals blocked, so they wake the
    // accepting thread at once.
    sigset_t stopSignals, old;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, &old);
    try {
        std::thread([fd] {
            serve(fd);
            finish(fd);
            g_clients.fetch_sub(1);
        }).detach();
    } catch (const std::system_error&) {
        g_clients.fetch_sub(1);
        vs::sendAll(fd, response(503, "Service Unavailable", "Busy\n"));
        finish(fd);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// Serves until SIGINT or SIGTERM; the exit status.
int serveOn(int port) {
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: poll must wake up to see the flag
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    int boundPort = 0;
    int listener = vs::listenOnLoopback(port, &boundPort);
    if (listener < 0) {
        const int error = errno;
        g_log.error("varento-timeserver",
                    "cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(error));
        return 1;
    }
    std::printf("listening on 127.0.0.1:%d\n", boundPort);
    std::fflush(stdout);

    while (!g_stop) {
        pollfd p{listener, POLLIN, 0};
        int r = poll(&p, 1, 1000);
        if (r <= 0) continue;  // a signal, a time-out, or nothing yet
        int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        serveOnItsOwnThread(fd);
    }
    close(listener);
    // Clients still being served end within their own time-out.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReadTimeoutMs + 500);
    while (g_clients.load() > 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    vs::cli::CommandLine cli("varento-timeserver",
                             "A small time server on 127.0.0.1: GET / answers the Unix time in whole seconds.");
    long port = VS_TIME_SERVER_PORT;
    cli.number("PORT", port, 0L, 65535L, "the port to listen on (0: a free one)");
    return cli.run(argc, argv, [&] { return serveOn(static_cast<int>(port)); });
}
