// The developer log: the time-of-day prefix and the muted sources.
#include <gtest/gtest.h>

#include "client/Log.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/Services.h"
#include "support/TestLoop.h"

namespace vs {
namespace {

// Log finds its clock and its sink through Services. Both are members here, so they outlive the
// uninstall in TearDown.
class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        loop.timeOfDay = {9, 5, 3, 7};
        Services s;
        s.loop = &loop;
        s.log = &log;
        Services::install(s);
    }
    void TearDown() override { Services::uninstall(); }
    TestLoop loop;
    CapturingLog log;
};

TEST_F(LogTest, PrefixesTheTimeOfDayWithoutLeadingZeros) {
    Log::write("Ready");
    // The milliseconds follow the dot as a plain number: 7 ms is written .7, not .007.
    EXPECT_EQ(log.lines(), std::vector<std::string>{"9:5:3.7\tReady"});
    loop.timeOfDay = {23, 59, 59, 999};
    Log::write("a->b");
    EXPECT_EQ(log.lines().back(), "23:59:59.999\ta->b");
}

TEST_F(LogTest, WritesAtTheDebugLevel) {
    Log::write("SyncTimer->tick");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Debug);
    // The entry's source is Log itself; the name before the arrow stays part of the message.
    EXPECT_EQ(log.entries()[0].source, "Log");
}

TEST_F(LogTest, MutesTheListedSourcesOnly) {
    struct Case {
        const char* message;
        bool written;
    };
    // The source is the text before the first arrow and must match exactly, so a space or a
    // lower-case letter lets a line through. An empty source before an arrow is muted, but a
    // message without an arrow is written even if it is just a listed name.
    for (const Case& c : {Case{"Terminal->save", false}, Case{"->x", false}, Case{"GameClient->a->b", false},
                          Case{"PageLoader->load", false}, Case{"InputInterface->updateCtrlBtns()", false},
                          Case{"Common->rand", false}, Case{"a->b", true}, Case{"Terminal", true},
                          Case{"x->Terminal->y", true}, Case{"Terminal ->save", true}, Case{"terminal->save", true},
                          Case{"", true}}) {
        // Emptied for each case, so the size can be only 0 or 1.
        log.clear();
        Log::write(c.message);
        EXPECT_EQ(log.size(), c.written ? 1u : 0u) << '"' << c.message << '"';
        EXPECT_EQ(Log::isMuted(c.message), !c.written) << '"' << c.message << '"';
    }
}

}  // namespace
}  // namespace vs
