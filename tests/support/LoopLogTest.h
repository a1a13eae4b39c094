#pragma once
// A test whose only services are a virtual loop and a log that keeps its lines.

#include <gtest/gtest.h>

#include "platform/core/CapturingLog.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"

namespace vs::test {

class LoopLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services s;
        s.loop = &loop;
        s.log = &log;
        Services::install(s);
    }
    void TearDown() override { Services::uninstall(); }

    VirtualEventLoop loop;
    CapturingLog log;
};

}  // namespace vs::test
