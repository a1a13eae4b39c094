/*
 * Sends real HTTP requests to local servers that answer well, badly or not at all, and checks what
 * the client reports. Results come back through the event loop, so a test must keep running the
 * loop until its callback has fired. Successes carry status and body, while failures carry an
 * error text with the libcurl code in brackets. The last test puts the server clock on top of the
 * same client, installed through the shared services.
 */
#include "platform/curl/CurlHttpClient.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "client/SyncTimer.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"
#include "support/MisbehavingServer.h"

namespace vs {
namespace {

using test::MisbehavingServer;
using Mode = MisbehavingServer::Mode;

// Long enough for the client's own 5 s limit to come first.
constexpr std::int64_t kWaitMs = 15000;

class CurlTest : public ::testing::Test {
protected:
    // Turns the asynchronous get into a plain call by running the loop until the callback fills
    // got. If nothing arrives within kWaitMs, the test fails and an empty result is returned.
    HttpResult fetch(const std::string& url) {
        std::optional<HttpResult> got;
        client.get(url, [&](const HttpResult& r) { got = r; });
        EXPECT_TRUE(loop.runPendingUntil([&] { return got.has_value(); }, kWaitMs)) << url;
        return got.value_or(HttpResult{});
    }
    VirtualEventLoop loop;
    // Declared after the loop it refers to, so it is destroyed first.
    CurlHttpClient client{loop};
};

TEST_F(CurlTest, CompleteAnswersComeBackWithTheirBody) {
    // The last body is exactly 4096 bytes, the largest accepted; the next test sends 4097 and
    // expects a failure.
    const std::string bodies[] = {"1700000000\n", "abc", "", std::string(4096, '1')};
    for (const std::string& body : bodies) {
        MisbehavingServer server(Mode::Body, body);
        HttpResult r = fetch(server.url());
        EXPECT_TRUE(r.ok) << r.error;
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, body);
        EXPECT_EQ(server.connections(), 1);
    }
}

TEST_F(CurlTest, FailuresCarryThePlatformTextAndCode) {
    struct Case {
        const char* name;
        std::string url;
        std::string expectedInError;
    };
    MisbehavingServer huge(Mode::HugeBody);
    MisbehavingServer hangUp(Mode::CloseAtOnce);
    MisbehavingServer overLimit(Mode::Body, std::string(4097, '1'));
    // In libcurl's codes 7 is a failed connection, 52 an empty reply and 1 an unsupported
    // protocol, which is how file and ftp addresses are turned down.
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(MisbehavingServer::closedPort()) + "/", "(7)"},
        {"huge body", huge.url(), "larger than 4096 bytes"},
        {"one byte over", overLimit.url(), "larger than 4096 bytes"},
        {"hang-up", hangUp.url(), "(52)"},
        {"file scheme", "file:///etc/hostname", "(1)"},
        {"ftp scheme", "ftp://127.0.0.1/", "(1)"},
    };
    for (const Case& c : cases) {
        HttpResult r = fetch(c.url);
        EXPECT_FALSE(r.ok) << c.name;
        EXPECT_FALSE(r.error.empty()) << c.name;
        EXPECT_NE(r.error.find(c.expectedInError), std::string::npos) << c.name << ": " << r.error;
        // No partial body may come through with a failure, even when thousands of bytes had
        // already arrived.
        EXPECT_TRUE(r.body.empty()) << c.name;
    }
}

// The one slow test: a server that never answers is given up after 5 s.
TEST_F(CurlTest, AServerThatNeverAnswersTimesOut) {
    MisbehavingServer silent(Mode::NeverAnswer);
    HttpResult r = fetch(silent.url());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("(28)"), std::string::npos) << r.error;
}

TEST(CurlClientLifetime, DestroyingTheClientAbortsARequestInProgress) {
    VirtualEventLoop loop;
    MisbehavingServer silent(Mode::NeverAnswer);
    bool called = false;
    {
        CurlHttpClient client(loop);
        client.get(silent.url(), [&](const HttpResult&) { called = true; });
        client.get(silent.url(), [&](const HttpResult&) { called = true; });
        // Waits up to about 2 s for a connection, so that the client is destroyed with a request
        // really under way and not before it began.
        for (int i = 0; i < 200 && silent.connections() == 0; ++i) loop.waitForPosted(10);
    }
    // Runs whatever was left in the loop: a late callback would show up here.
    loop.runPending();
    EXPECT_FALSE(called);
}

class CapturedLog : public LogSink {
public:
    void write(LogLevel, const std::string&, const std::string& text) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

TEST(SyncTimerOverCurl, TakesTheTimeFromALocalServerAndLogsAnUnreadableOne) {
    VirtualEventLoop loop;
    CapturedLog log;
    CurlHttpClient client(loop);
    MisbehavingServer good(Mode::Body, "1700000000\n");
    Services s;
    s.loop = &loop;
    s.log = &log;
    s.http = &client;
    s.timeServerUrl = good.url();
    Services::install(s);
    // Taken after install, because the clock finds its loop, log and address through the services.
    // A time of 0 means it is not set.
    SyncTimer& clock = SyncTimer::sharedInstance();
    EXPECT_TRUE(loop.runPendingUntil([&] { return clock.time() != 0; }, kWaitMs));
    EXPECT_EQ(clock.time(), 1700000000);

    MisbehavingServer bad(Mode::Body, "abc");
    s.timeServerUrl = bad.url();
    Services::install(s);
    // Activation asks the server again, now at the new address. The unreadable answer is logged
    // once and leaves the clock at 0 instead of the earlier time.
    clock.onActivate();
    EXPECT_TRUE(loop.runPendingUntil([&] { return !log.lines.empty(); }, kWaitMs));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "Error while connecting time server: Incorrect time format: abc");
    EXPECT_EQ(clock.time(), 0);
    // The shared clock and the services would outlive the local loop, log and client they use, so
    // both are cleared before these go out of scope.
    SyncTimer::resetSharedInstance();
    Services::uninstall();
}

}  // namespace
}  // namespace vs
