/*
 * Formats each entry as one line and hands it to stderr and the log file. The mutex guards file_
 * and also keeps calls into LogFile apart, as that class has no lock of its own.
 */
#include "platform/core/Logger.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace vs {

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
        case LogLevel::Debug:
            return "debug";
    }
    return "?";
}

std::string formatLogLine(std::chrono::system_clock::time_point when, LogLevel level, const std::string& source,
                          const std::string& text) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(when);
    const auto ms = duration_cast<milliseconds>(when.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[40];
    const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &local);
    // tm_gmtoff is in seconds east of UTC: -12600 gives -210 minutes. The sign is printed on its
    // own and labs() keeps it out of both parts, giving -03:30.
    const long offsetMinutes = local.tm_gmtoff / 60;
    // Continues at stamp + n, over the terminator strftime left, so both parts form one string.
    std::snprintf(stamp + n, sizeof stamp - n, ".%03d%c%02ld:%02ld", static_cast<int>(ms),
                  offsetMinutes < 0 ? '-' : '+', std::labs(offsetMinutes) / 60, std::labs(offsetMinutes) % 60);
    return std::string(stamp) + " " + levelName(level) + " " + source + ": " + text;
}

bool Logger::openFile(const std::string& path, std::string& why, LogFileLimits limits) {
    // Opened before the lock is taken, so other threads can log meanwhile. A failed open also
    // drops a file opened earlier, as file_ becomes null.
    std::unique_ptr<LogFile> file = LogFile::open(path, limits, why);
    std::lock_guard<std::mutex> lock(mutex_);
    file_ = std::move(file);
    return file_ != nullptr;
}

std::string Logger::filePath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return file_ ? file_->path() : std::string();
}

// The line is built outside the lock to keep the locked part short, so two threads' lines may land
// slightly out of stamp order.
void Logger::write(LogLevel level, const std::string& source, const std::string& text) {
    std::string line = formatLogLine(std::chrono::system_clock::now(), level, source, text);
    line.push_back('\n');
    std::lock_guard<std::mutex> lock(mutex_);
    // One write per line keeps lines whole beside other writers of stderr.
    if (toStderr_) std::fwrite(line.data(), 1, line.size(), stderr);
    if (file_) file_->append(line);
}

}  // namespace vs
