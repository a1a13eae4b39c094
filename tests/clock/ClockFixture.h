/*
 * Gives timer and clock tests a world without real time or network: SetUp installs the fixture's
 * own loop, log and HTTP client as the services, and TearDown takes them out again.
 */
#pragma once
// Services on a virtual clock with a scripted time server and a captured log.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/SyncTimer.h"
#include "platform/core/ScriptedHttpClient.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"

namespace vs::test {

class CapturedLog : public LogSink {
public:
    void write(LogLevel, const std::string&, const std::string& text) override { lines.push_back(text); }
    bool contains(const std::string& text) const {
        for (auto& l : lines)
            if (l == text) return true;
        return false;
    }
    std::vector<std::string> lines;
};

class ClockFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Services s;
        s.loop = &loop;
        s.log = &log;
        s.http = &http;
        s.timeServerUrl = "http://time.test/";
        Services::install(s);
    }
    void TearDown() override {
        // The shared clock goes first, while the services it was built on are still installed.
        SyncTimer::resetSharedInstance();
        Services::uninstall();
    }
    // Declared before http, which is constructed from it.
    VirtualEventLoop loop;
    CapturedLog log;
    ScriptedHttpClient http{loop};
};

}  // namespace vs::test
