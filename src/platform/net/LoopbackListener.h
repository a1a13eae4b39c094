#pragma once
// The POSIX side of a small HTTP server on 127.0.0.1, for the local time
// server tool and for tests that need a real peer for the HTTP client.

#include <csignal>
#include <cstddef>
#include <string>

namespace vs {

// A listening TCP socket on 127.0.0.1:port (0 picks a free port); the port it
// got goes to *boundPort. -1 with errno set when it cannot listen.
int listenOnLoopback(int port, int* boundPort = nullptr);
// The same on the IPv4 address host (dotted digits, "0.0.0.0" for every
// interface); -1 with errno EINVAL when host is not such an address.
int listenOnAddress(const std::string& host, int port, int* boundPort = nullptr);

// Reads from a connected socket up to the end of the request head (a blank
// line). False when the client sends more than maxBytes first, has not sent
// the whole head within timeoutMs (a client that drips its bytes is cut off
// too), hangs up, or *stop becomes set.
bool readRequestHead(int fd, std::string& head, std::size_t maxBytes, int timeoutMs,
                     const volatile std::sig_atomic_t* stop = nullptr);

// Sends all of text unless the peer goes away; never raises SIGPIPE.
void sendAll(int fd, const std::string& text);

}  // namespace vs
