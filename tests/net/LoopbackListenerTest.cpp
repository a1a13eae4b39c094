// Reading a request head off a socket: a client gets one time-out for the
// whole head, however it spreads its bytes.
#include "platform/net/LoopbackListener.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace vs {
namespace {

TEST(ReadRequestHead, AHeadDrippedSlowerThanTheTimeOutIsCutOff) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    const std::string request = "GET / HTTP/1.1\r\n\r\n";
    // Every gap is shorter than the time-out; the whole head takes longer.
    std::thread dripper([&] {
        for (char c : request) {
            if (send(fds[1], &c, 1, MSG_NOSIGNAL) != 1) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
    });
    std::string head;
    EXPECT_FALSE(readRequestHead(fds[0], head, 8192, 150));
    EXPECT_LT(head.size(), request.size());
    close(fds[0]);
    dripper.join();
    close(fds[1]);
}

TEST(ReadRequestHead, AWholeHeadIsRead) {
    int fds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
    sendAll(fds[1], "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    std::string head;
    EXPECT_TRUE(readRequestHead(fds[0], head, 8192, 2000));
    EXPECT_EQ(head, "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
    close(fds[0]);
    close(fds[1]);
}

}  // namespace
}  // namespace vs
