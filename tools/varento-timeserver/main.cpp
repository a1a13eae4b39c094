// A small time server for the app on this machine: GET / answers the current
// Unix time in whole seconds and a newline. Usage: varento-timeserver [PORT]
// (0 picks a free port). Prints "listening on 127.0.0.1:PORT" once ready.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#ifndef VS_TIME_SERVER_PORT
#define VS_TIME_SERVER_PORT 8765
#endif

namespace {

volatile sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

constexpr std::size_t kMaxRequestBytes = 8192;
constexpr int kReadTimeoutMs = 2000;

// Reads up to the end of the request head; false when the client is too slow,
// too large or gone.
bool readRequestHead(int fd, std::string& head) {
    char buf[1024];
    while (head.find("\r\n\r\n") == std::string::npos && head.find("\n\n") == std::string::npos) {
        if (head.size() > kMaxRequestBytes || g_stop) return false;
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, kReadTimeoutMs);
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        ssize_t n = recv(fd, buf, sizeof buf, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        head.append(buf, static_cast<std::size_t>(n));
    }
    return true;
}

void sendAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

std::string response(int status, const char* reason, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason +
           "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body;
}

void serve(int fd) {
    std::string head;
    if (!readRequestHead(fd, head)) return;
    std::string line = head.substr(0, head.find_first_of("\r\n"));
    auto sp1 = line.find(' ');
    auto sp2 = sp1 == std::string::npos ? std::string::npos : line.find(' ', sp1 + 1);
    if (sp2 == std::string::npos) {
        sendAll(fd, response(400, "Bad Request", "Bad Request\n"));
        return;
    }
    std::string method = line.substr(0, sp1);
    std::string target = line.substr(sp1 + 1, sp2 - sp1 - 1);
    std::string path = target.substr(0, target.find('?'));
    if (path != "/") {
        sendAll(fd, response(404, "Not Found", "Not Found\n"));
    } else if (method != "GET") {
        sendAll(fd, response(405, "Method Not Allowed", "Method Not Allowed\n"));
    } else {
        sendAll(fd, response(200, "OK", std::to_string(static_cast<long long>(std::time(nullptr))) + "\n"));
    }
}

}  // namespace

int main(int argc, char** argv) {
    long port = VS_TIME_SERVER_PORT;
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [PORT]\n", argv[0]);
        return 2;
    }
    if (argc == 2) {
        char* end = nullptr;
        port = std::strtol(argv[1], &end, 10);
        if (end == argv[1] || *end != '\0' || port < 0 || port > 65535) {
            std::fprintf(stderr, "invalid port: %s\n", argv[1]);
            return 2;
        }
    }

    struct sigaction sa{};
    sa.sa_handler = onSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: poll must wake up to see the flag
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    signal(SIGPIPE, SIG_IGN);

    int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0) {
        std::perror("socket");
        return 1;
    }
    int yes = 1;
    setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(listener, 16) != 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%ld: %s\n", port, std::strerror(errno));
        close(listener);
        return 1;
    }
    socklen_t len = sizeof addr;
    getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::printf("listening on 127.0.0.1:%d\n", ntohs(addr.sin_port));
    std::fflush(stdout);

    while (!g_stop) {
        pollfd p{listener, POLLIN, 0};
        int r = poll(&p, 1, 1000);
        if (r <= 0) continue;  // a signal, a time-out, or nothing yet
        int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        serve(fd);
        shutdown(fd, SHUT_WR);
        close(fd);
    }
    close(listener);
    return 0;
}
