/*
 * Serves connections one after another on a background thread, which polls the listening socket
 * together with a wake pipe. Each accepted connection is played out according to the mode before
 * the next is accepted. The destructor writes one byte to the pipe, joins the thread, and only
 * then closes the descriptors the thread was using.
 */
#include "support/MisbehavingServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "platform/net/LoopbackListener.h"

namespace vs::test {

namespace {

int listenOnFreePort(int& port) {
    int fd = listenOnLoopback(0, &port);
    if (fd < 0) throw std::runtime_error("cannot listen on 127.0.0.1");
    return fd;
}

void readHead(int fd) {
    std::string head;
    readRequestHead(fd, head, 16384, 2000);
}

}  // namespace

MisbehavingServer::MisbehavingServer(Mode mode, std::string body) : mode_(mode), body_(std::move(body)) {
    listener_ = listenOnFreePort(port_);
    if (pipe2(wakePipe_, O_CLOEXEC) != 0) {
        close(listener_);
        throw std::runtime_error("pipe failed");
    }
    // Started last, since the thread polls the listener and the pipe at once.
    thread_ = std::thread([this] { serve(); });
}

MisbehavingServer::~MisbehavingServer() {
    // Nobody reads this byte, so the pipe stays readable: it ends a running drip and then also
    // stops the serve loop.
    char c = 1;
    (void)!write(wakePipe_[1], &c, 1);
    if (thread_.joinable()) thread_.join();
    // Only the serving thread adds to held_, so after the join it can be read without a lock.
    for (int fd : held_) close(fd);
    close(listener_);
    close(wakePipe_[0]);
    close(wakePipe_[1]);
}

std::string MisbehavingServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int MisbehavingServer::closedPort() {
    int port = 0;
    int fd = listenOnFreePort(port);
    close(fd);
    return port;
}

void MisbehavingServer::serve() {
    for (;;) {
        pollfd p[2] = {{listener_, POLLIN, 0}, {wakePipe_[0], POLLIN, 0}};
        int r = poll(p, 2, -1);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0 || (p[1].revents & POLLIN)) return;
        if (!(p[0].revents & POLLIN)) continue;
        int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        connections_.fetch_add(1);
        handle(fd);
    }
}

void MisbehavingServer::handle(int fd) {
    switch (mode_) {
    case Mode::CloseAtOnce:
        // Reading the request first makes the hang-up a clean close, not a reset.
        readHead(fd);
        close(fd);
        return;
    case Mode::NeverAnswer:
        readHead(fd);
        // Kept open so the client sees silence rather than a hang-up; the destructor closes it.
        held_.push_back(fd);
        return;
    case Mode::Body:
        readHead(fd);
        sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body_.size()) +
                        "\r\nConnection: close\r\n\r\n" + body_);
        break;
    case Mode::Raw:
        readHead(fd);
        sendAll(fd, body_);
        break;
    case Mode::Drip:
        readHead(fd);
        drip(fd);
        break;
    case Mode::HugeBody:
        readHead(fd);
        // Without a Content-Length the client learns where the body ends only from the connection
        // closing.
        sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" +
                        std::string(kHugeBodyBytes, '7'));
        break;
    }
    shutdown(fd, SHUT_WR);
    close(fd);
}

void MisbehavingServer::drip(int fd) {
    sendAll(fd, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
    for (;;) {
        // Waiting on the wake pipe is the pause between two bytes, and lets the
        // destructor end a drip at once.
        pollfd p{wakePipe_[0], POLLIN, 0};
        // 0 means kDripMs passed with no wake-up; a wake-up or a poll error ends the drip.
        if (poll(&p, 1, kDripMs) != 0) return;
        // MSG_NOSIGNAL makes a departed client a failed send instead of a SIGPIPE, which would by
        // default kill the test process.
        if (send(fd, "1", 1, MSG_NOSIGNAL) != 1) return;
    }
}

}  // namespace vs::test
