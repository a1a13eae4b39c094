#pragma once
// The developer trace with its muted sources: "Source->message" names its
// source; each message goes to the log at the debug level.

#include <string>

namespace vs {

class Log {
public:
    static void write(const std::string& message);
    static bool isMuted(const std::string& message);
};

}  // namespace vs
