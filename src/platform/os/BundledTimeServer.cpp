/*
 * Makes sure a time server answers on a loopback address, starting one as a child process if need
 * be. The constructor does it all in order: parse the address, probe the port, look for the
 * program, fork it and wait for its first line of output. It blocks meanwhile, up to a second for
 * the probe and kReadyTimeoutMs for the line. Failures are only logged, and pid_ then stays or
 * becomes -1, which tells the destructor that there is nothing to end.
 */
#include "platform/os/BundledTimeServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>
#include <vector>

namespace vs {

namespace {

constexpr const char* kSource = "BundledTimeServer";
constexpr const char* kProgram = "varento-timeserver";

bool onThisMachine(const std::string& host) { return host == "127.0.0.1" || host == "localhost"; }

std::string findProgram(const std::string& programFolder) {
    namespace fs = std::filesystem;
    if (programFolder.empty()) return {};
    for (const fs::path& p : {fs::path(programFolder) / kProgram, fs::path(programFolder) / "tools" / kProgram}) {
        std::error_code ec;
        // A file without execute permission is passed over, so the next place is still tried.
        if (fs::is_regular_file(p, ec) && ::access(p.c_str(), X_OK) == 0) return p.string();
    }
    return {};
}

// What the server printed on its standard output, up to its first line or
// the deadline; empty when it ended or said nothing in time.
std::string firstLine(int fd, int timeoutMs) {
    // Kept across reads, because a pipe may deliver one line in several pieces.
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Worked out anew on each turn from one fixed deadline, so neither interrupted calls nor a
        // trickle of bytes lengthen the wait.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) return {};
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return {};
        char buf[256];
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // Zero is end of file: every write end is closed, as when the child has exited. A partial
        // line is dropped.
        if (n <= 0) return {};
        text.append(buf, static_cast<std::size_t>(n));
        if (const auto nl = text.find('\n'); nl != std::string::npos) return text.substr(0, nl);
    }
}

}  // namespace

bool parseHttpAddress(const std::string& url, HttpAddress& out) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    const std::string rest = url.substr(scheme.size());
    const std::string hostPort = rest.substr(0, rest.find('/'));
    const auto colon = hostPort.rfind(':');
    HttpAddress a;
    a.host = hostPort.substr(0, colon);
    if (colon != std::string::npos) {
        const std::string digits = hostPort.substr(colon + 1);
        // At most five digits keep std::stoi from overflowing; 99999 still passes here and is
        // refused by the range check.
        if (digits.empty() || digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
            return false;
        a.port = std::stoi(digits);
        if (a.port < 1 || a.port > 65535) return false;
    }
    if (a.host.empty()) return false;
    // Written only on success, so a refused address leaves the caller's value untouched.
    out = a;
    return true;
}

bool loopbackAnswers(int port, int timeoutMs) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) == 0;
    // A non-blocking connect may still be under way. The socket turns writable when the attempt is
    // over, whether it succeeded or not, so SO_ERROR has to tell which.
    if (!connected && errno == EINPROGRESS) {
        pollfd p{fd, POLLOUT, 0};
        int error = 0;
        socklen_t len = sizeof error;
        connected = ::poll(&p, 1, timeoutMs) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &len) == 0 &&
                    error == 0;
    }
    ::close(fd);
    return connected;
}

BundledTimeServer::BundledTimeServer(const std::string& url, const std::string& programFolder, LogSink& log)
    : log_(log) {
    HttpAddress a;
    // A server elsewhere is someone else's to run.
    if (!parseHttpAddress(url, a) || !onThisMachine(a.host)) return;
    if (loopbackAnswers(a.port, 1000)) {
        log_.info(kSource, "a time server answers on 127.0.0.1:" + std::to_string(a.port));
        return;
    }
    const std::string program = findProgram(programFolder);
    if (program.empty()) {
        log_.warning(kSource, "no time server answers on 127.0.0.1:" + std::to_string(a.port) + " and no " + kProgram +
                                  " lies beside the game: the free ticket waits for the server clock");
        return;
    }
    start(program, a.port);
}

void BundledTimeServer::start(const std::string& program, int port) {
    int out[2];
    // Both ends close on exec, but the copy dup2 makes as standard output does not, so the server
    // keeps just that one.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        log_.warning(kSource, std::string("cannot start the time server: ") + std::strerror(errno));
        return;
    }
    // Everything the child needs is made before the fork: after it, only
    // calls that are safe in a child of a threaded process.
    std::string portText = std::to_string(port);
    std::vector<char*> argv{const_cast<char*>(program.c_str()), portText.data(), nullptr};
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Ends with the game, however the game ends.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // If the game ended before prctl took effect, no signal would ever come; a changed parent
        // shows that case.
        if (::getppid() != parent) ::_exit(127);
        ::dup2(out[1], STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    if (pid < 0) {
        ::close(out[0]);
        log_.warning(kSource, std::string("cannot start the time server: ") + std::strerror(errno));
        return;
    }
    // Set before the wait, so that end() can stop and reap a server that never reported ready.
    pid_ = pid;
    const std::string said = firstLine(out[0], kReadyTimeoutMs);
    // The server says nothing more on its standard output.
    ::close(out[0]);
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    if (said.rfind("listening on", 0) != 0) {
        log_.warning(kSource, "the time server " + program + " did not start on 127.0.0.1:" + portText +
                                  ": the free ticket waits for the server clock");
        end();
        return;
    }
    log_.info(kSource, "started the time server " + program + " (process " + std::to_string(pid) + "), " + said);
}

void BundledTimeServer::end() {
    // Also keeps -1 from reaching kill, where it would mean every process this one may signal.
    if (pid_ <= 0) return;
    ::kill(pid_, SIGTERM);
    // It ends within a second of being asked; one that does not is killed.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int status = 0;
    // Zero means still running; any other result ends the loop, and the child's own pid means it
    // has been reaped.
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    pid_ = -1;
}

BundledTimeServer::~BundledTimeServer() { end(); }

}  // namespace vs
