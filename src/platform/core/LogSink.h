#pragma once
// The log stream: entries that nothing in the app reads, each with how grave
// it is and what wrote it (a class or a subsystem).

#include <string>

namespace vs {

enum class LogLevel { Error, Warning, Info, Debug };

// "error", "warning", "info" or "debug".
const char* levelName(LogLevel level);

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, const std::string& source, const std::string& text) = 0;

    void error(const std::string& source, const std::string& text) { write(LogLevel::Error, source, text); }
    void warning(const std::string& source, const std::string& text) { write(LogLevel::Warning, source, text); }
    void info(const std::string& source, const std::string& text) { write(LogLevel::Info, source, text); }
    void debug(const std::string& source, const std::string& text) { write(LogLevel::Debug, source, text); }
};

}  // namespace vs
