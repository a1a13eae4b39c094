/*
 * Opens IPv4 listening sockets and moves request and reply bytes over connected ones. A listener's
 * descriptor passes to the caller, who has to close it; the read and send helpers leave the
 * descriptor they are given open. Waits, reads and sends broken off by a signal are taken up
 * again.
 */
#include "platform/net/LoopbackListener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

namespace vs {

int listenOnLoopback(int port, int* boundPort) { return listenOnAddress("127.0.0.1", port, boundPort); }

int listenOnAddress(const std::string& host, int port, int* boundPort) {
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    if (inet_pton(AF_INET, host.c_str(), &addr.sin_addr) != 1) {
        errno = EINVAL;
        return -1;
    }
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    int yes = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 16) != 0) {
        // close may change errno, so the cause of the failure is put back for the caller.
        const int err = errno;
        close(fd);
        errno = err;
        return -1;
    }
    // With port 0 the system picks the port, so the bound socket has to be asked for it.
    if (boundPort) {
        socklen_t len = sizeof addr;
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        *boundPort = ntohs(addr.sin_port);
    }
    return fd;
}

bool readRequestHead(int fd, std::string& head, std::size_t maxBytes, int timeoutMs, const volatile std::sig_atomic_t* stop) {
    char buf[1024];
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (head.find("\r\n\r\n") == std::string::npos && head.find("\n\n") == std::string::npos) {
        // The size is checked before a read, so head can pass maxBytes by up to one buffer: with
        // 8192 it may reach 9216 bytes.
        if (head.size() > maxBytes || (stop && *stop)) return false;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return false;
        pollfd p{fd, POLLIN, 0};
        int r = poll(&p, 1, static_cast<int>(left));
        // After a signal the next pass looks at *stop before it waits again.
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
        // send may take only part of the text; done marks where the next call goes on.
        ssize_t n = send(fd, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace vs
