#pragma once
// A local HTTP server on 127.0.0.1 (a free port) that behaves as a test asks:
// answers a given body or raw answer, never answers, sends a huge body, drips
// a body out byte by byte, or hangs up.
// It serves on its own thread until destroyed.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace vs::test {

class MisbehavingServer {
public:
    enum class Mode {
        Body,           // 200 with the given body (and its Content-Length)
        NeverAnswer,    // reads the request, keeps the connection, sends nothing
        HugeBody,       // 200 with 10 KiB of digits, no Content-Length, then closes
        CloseAtOnce,    // reads the request and closes without a byte of answer
        Raw,            // sends the given text as the whole answer (status line and all), then closes
        Drip,           // 200 without a length, then one digit every kDripMs until the client leaves
    };
    static constexpr std::size_t kHugeBodyBytes = 10 * 1024;
    static constexpr int kDripMs = 50;

    explicit MisbehavingServer(Mode mode, std::string body = {});
    ~MisbehavingServer();
    MisbehavingServer(const MisbehavingServer&) = delete;
    MisbehavingServer& operator=(const MisbehavingServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const;
    int connections() const { return connections_.load(); }

    // A port on 127.0.0.1 where nothing listens (taken and released at once).
    static int closedPort();

private:
    void serve();
    void handle(int fd);
    void drip(int fd);

    Mode mode_;
    std::string body_;
    int listener_ = -1;
    int wakePipe_[2] = {-1, -1};
    int port_ = 0;
    std::atomic<int> connections_{0};
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace vs::test
