#pragma once
// The developer log stream: lines that nothing in the app reads.

#include <string>

namespace vs {

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void line(const std::string& text) = 0;
};

}  // namespace vs
