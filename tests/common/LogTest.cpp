// The developer trace: what reaches the log, and the muted sources.
#include <gtest/gtest.h>

#include "client/Log.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/Services.h"
#include "support/TestLoop.h"

namespace vs {
namespace {

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services s;
        s.loop = &loop;
        s.log = &log;
        Services::install(s);
    }
    void TearDown() override { Services::uninstall(); }
    TestLoop loop;
    CapturingLog log;
};

TEST_F(LogTest, HandsTheSourceAndTheMessageToTheLogAtTheDebugLevel) {
    // The log stamps the time; the message is kept whole after its source.
    Log::write("SyncTimer->tick(a->b)");
    Log::write("Ready");
    const auto entries = log.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].level, LogLevel::Debug);
    EXPECT_EQ(entries[0].source, "SyncTimer");
    EXPECT_EQ(entries[0].text, "tick(a->b)");
    EXPECT_EQ(entries[1].source, "Log");
    EXPECT_EQ(entries[1].text, "Ready");
}

TEST_F(LogTest, MutesTheListedSourcesOnly) {
    struct Case {
        const char* message;
        bool written;
    };
    for (const Case& c : {Case{"Terminal->save", false}, Case{"->x", false}, Case{"GameClient->a->b", false},
                          Case{"PageLoader->load", false}, Case{"InputInterface->updateCtrlBtns()", false},
                          Case{"Common->rand", false}, Case{"a->b", true}, Case{"Terminal", true},
                          Case{"x->Terminal->y", true}, Case{"Terminal ->save", true}, Case{"terminal->save", true},
                          Case{"", true}}) {
        log.clear();
        Log::write(c.message);
        EXPECT_EQ(log.size(), c.written ? 1u : 0u) << '"' << c.message << '"';
        EXPECT_EQ(Log::isMuted(c.message), !c.written) << '"' << c.message << '"';
    }
}

}  // namespace
}  // namespace vs
