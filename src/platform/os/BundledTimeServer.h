#pragma once
// The time server an installed game brings along. When the configured time
// server's address is on this machine and nothing answers there, the game
// starts its own (varento-timeserver, beside the game's program) as a child
// process and ends it when the game ends: the free ticket's clock then comes
// as it does under ./run, with no service to install or enable. A game killed
// outright takes the server with it (the child asks the kernel for a signal
// when its parent goes).

#include <string>
#include <sys/types.h>

#include "platform/core/LogSink.h"

namespace vs {

// The host and port of an http:// address; false for any other address.
struct HttpAddress {
    std::string host;
    int port = 80;
};
bool parseHttpAddress(const std::string& url, HttpAddress& out);

// Whether a TCP connection to 127.0.0.1:port is taken within timeoutMs.
bool loopbackAnswers(int port, int timeoutMs);

class BundledTimeServer {
public:
    // programFolder: where the game's program lies; the server is looked for
    // beside it, then in its tools/ folder (a build tree).
    BundledTimeServer(const std::string& url, const std::string& programFolder, LogSink& log);
    // Ends the server it started: SIGTERM, and SIGKILL if it lingers.
    ~BundledTimeServer();
    BundledTimeServer(const BundledTimeServer&) = delete;
    BundledTimeServer& operator=(const BundledTimeServer&) = delete;

    // The server's process while it runs; -1 when none was started.
    pid_t pid() const { return pid_; }

    // The wait for the server to say it listens.
    static constexpr int kReadyTimeoutMs = 3000;

private:
    void start(const std::string& program, int port);
    void end();

    LogSink& log_;
    pid_t pid_ = -1;
};

}  // namespace vs
