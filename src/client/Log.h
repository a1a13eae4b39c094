#pragma once
// The developer log with its muted sources; "Source->message" names its source.

#include <string>

namespace vs {

class Log {
public:
    static void write(const std::string& message);
    static bool isMuted(const std::string& message);
};

}  // namespace vs
