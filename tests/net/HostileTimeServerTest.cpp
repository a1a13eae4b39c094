// The server clock on the real HTTP client and a real loop, against local
// servers that answer badly: only a 2xx answer that starts with a number sets
// the clock; everything else is logged and tried again after 20 s.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "client/SyncTimer.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/RealEventLoop.h"
#include "platform/core/Services.h"
#include "platform/curl/CurlHttpClient.h"
#include "support/MisbehavingServer.h"

namespace vs {
namespace {

using test::MisbehavingServer;
using Mode = MisbehavingServer::Mode;

// Short enough that the drip and the hang give up quickly, long enough for a
// loopback answer under the sanitizers on a busy machine.
constexpr CurlHttpClient::Limits kShortLimits{1000, 1500};
// Real time a row may take; far beyond the client's own limits.
constexpr auto kRowDeadline = std::chrono::seconds(5);
const std::string kPrefix = "Error while connecting time server: ";

std::string answer(const std::string& statusLine, const std::string& body, const std::string& extraHeaders = {}) {
    return "HTTP/1.1 " + statusLine + "\r\nContent-Type: text/plain\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\n" + extraHeaders + "Connection: close\r\n\r\n" + body;
}

class HostileTimeServer : public ::testing::Test {
protected:
    void TearDown() override {
        SyncTimer::resetSharedInstance();
        Services::uninstall();
    }

    // Starts a fresh clock on url and runs the loop until it is set or has
    // logged its failure.
    SyncTimer& syncWith(const std::string& url) {
        SyncTimer::resetSharedInstance();
        log.clear();
        Services s;
        s.loop = &loop;
        s.log = &log;
        s.http = &http;
        s.timeServerUrl = url;
        Services::install(s);
        SyncTimer& clock = SyncTimer::sharedInstance();
        const auto deadline = std::chrono::steady_clock::now() + kRowDeadline;
        while (clock.time() == 0 && log.size() == 0 && std::chrono::steady_clock::now() < deadline) {
            loop.runOnce();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return clock;
    }

    RealEventLoop loop;
    CapturingLog log;
    CurlHttpClient http{loop, kShortLimits};
};

TEST_F(HostileTimeServer, OnlyAWellFormedSuccessSetsTheClock) {
    MisbehavingServer redirectTarget(Mode::Body, "1700000000\n");
    struct Row {
        const char* name;
        Mode mode;
        std::string text;      // the body, or the whole raw answer
        double time;           // the clock afterwards
        std::string logged;    // the failure after the prefix; empty: nothing logged
        bool exact;            // the line is exactly prefix + logged, else it contains logged
    };
    const Row rows[] = {
        {"a number", Mode::Body, "1700000000\n", 1700000000, "", true},
        {"2xx with a number", Mode::Raw, answer("203 Non-Authoritative", "1700000000"), 1700000000, "", true},
        {"2xx with garbage", Mode::Body, "<html>oops</html>", 0, "Incorrect time format: <html>oops</html>", true},
        {"empty body", Mode::Body, "", 0, "Incorrect time format: ", true},
        {"500 with a number", Mode::Raw, answer("500 Internal Server Error", "1700000000"), 0, "HTTP status 500", true},
        {"502 page", Mode::Raw, answer("502 Bad Gateway", "502 Bad Gateway\n"), 0, "HTTP status 502", true},
        {"302 with a number", Mode::Raw,
         answer("302 Found", "1700000000", "Location: " + redirectTarget.url() + "\r\n"), 0, "HTTP status 302", true},
        {"404 with a number", Mode::Raw, answer("404 Not Found", "1700000000"), 0, "HTTP status 404", true},
        {"no status line", Mode::Raw, "1700000000\n", 0, "HTTP/0.9", false},
        {"cut short", Mode::Raw, "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n1700000000", 0, "(18)", false},
        {"huge body", Mode::HugeBody, "", 0, "Answer body larger than 4096 bytes", false},
        {"slow drip", Mode::Drip, "", 0, "(28)", false},
        {"hang", Mode::NeverAnswer, "", 0, "(28)", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MisbehavingServer server(row.mode, row.text);
        SyncTimer& clock = syncWith(server.url());
        EXPECT_EQ(clock.time(), row.time);
        EXPECT_EQ(server.connections(), 1);
        const auto lines = log.lines();
        if (row.logged.empty()) {
            EXPECT_TRUE(lines.empty()) << lines.front();
            EXPECT_EQ(clock.scheduledSyncDelay(), SyncTimer::longSyncTimeoutDelay);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        if (row.exact) {
            EXPECT_EQ(lines[0], kPrefix + row.logged);
        } else {
            EXPECT_EQ(lines[0].rfind(kPrefix, 0), 0u) << lines[0];
            EXPECT_NE(lines[0].find(row.logged), std::string::npos) << lines[0];
        }
        // Not set: the next try comes after the short wait.
        EXPECT_EQ(clock.scheduledSyncDelay(), SyncTimer::shortSyncTimeoutDelay);
    }
    EXPECT_EQ(redirectTarget.connections(), 0) << "a redirect was followed";
}

}  // namespace
}  // namespace vs
