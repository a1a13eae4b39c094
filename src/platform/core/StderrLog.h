#pragma once
// The developer log of the running app: one line on stderr per entry.

#include "platform/core/LogSink.h"

namespace vs {

class StderrLog : public LogSink {
public:
    void line(const std::string& text) override;
};

}  // namespace vs
