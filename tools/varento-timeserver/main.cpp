// A small time server for the app on this machine: GET / answers the current
// Unix time in whole seconds and a newline, to a page of any origin too.
// Usage: varento-timeserver [PORT] [--host ADDRESS] [--serve DIR] [--time N]
// (port 0 picks a free one; the host is 127.0.0.1 unless given). With --serve
// it also serves the browser build in DIR under /play/, on the same origin
// as the time. Prints "listening on HOST:PORT" on stdout once ready; what
// goes wrong goes to the log (stderr).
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
#include "Answers.h"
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


vs::timeserver::Settings g_settings;

void serve(int fd) {
    std::string head;
    if (!vs::readRequestHead(fd, head, kMaxRequestBytes, kReadTimeoutMs, &g_stop)) return;
    vs::sendAll(fd, vs::timeserver::answer(head, g_settings));
}

void finish(int fd) {
    shutdown(fd, SHUT_WR);
    close(fd);
}

void serveOnItsOwnThread(int fd) {
    if (g_clients.load() >= kMaxClients) {
        vs::sendAll(fd, vs::timeserver::plainAnswer(503, "Service Unavailable", "Busy\n"));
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
        vs::sendAll(fd, vs::timeserver::plainAnswer(503, "Service Unavailable", "Busy\n"));
        finish(fd);
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

// Serves until SIGINT or SIGTERM; the exit status.
int serveOn(const std::string& host, int port) {
    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: poll must wake up to see the flag
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    int boundPort = 0;
    int listener = vs::listenOnAddress(host, port, &boundPort);
    if (listener < 0) {
        const int error = errno;
        g_log.error("varento-timeserver",
                    "cannot listen on " + host + ":" + std::to_string(port) + ": " + std::strerror(error));
        return 1;
    }
    std::printf("listening on %s:%d\n", host.c_str(), boundPort);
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
                             "A small time server: GET / answers the Unix time in whole seconds; with --serve "
                             "it serves the browser build under /play/ on the same origin.");
    long port = VS_TIME_SERVER_PORT;
    std::string host = "127.0.0.1";
    std::string folder;
    long long fixedTime = 0;
    cli.number("PORT", port, 0L, 65535L, "the port to listen on (0: a free one)");
    cli.app().add_option("--host", host, "the IPv4 address to listen on (0.0.0.0: every interface)")
        ->capture_default_str();
    cli.app().add_option("--serve", folder, "serve the files of DIR under /play/")->check(CLI::ExistingDirectory);
    auto* timeOption = cli.number("--time", fixedTime, 1LL, 9999999999LL, "answer this time in place of the clock's");
    return cli.run(argc, argv, [&] {
        if (!folder.empty()) g_settings.folder = folder;
        if (timeOption->count() > 0) g_settings.fixedTime = fixedTime;
        return serveOn(host, static_cast<int>(port));
    });
}
