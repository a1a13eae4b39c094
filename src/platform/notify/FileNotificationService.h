#pragma once
// Local notifications kept in a small text file in the app's private folder,
// so the weekly schedule outlives the process. While the app runs a firing
// that falls due is raised as a Received event on the loop; a firing that fell
// due while the app was closed is raised once, as an Opened event, when the
// service is started at the next run.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/core/NotificationService.h"

namespace vs {

class FileNotificationService : public NotificationService {
public:
    static constexpr std::int64_t kCheckIntervalMs = 1000;

    struct Entry {
        LocalNotification notification;
        std::int64_t nextFireMs = 0;  // wall clock, ms since 1970 UTC
    };

    // Reads the schedule kept at path (a missing or damaged file is an empty
    // schedule; a damaged line is skipped).
    FileNotificationService(EventLoop& loop, std::string path);
    ~FileNotificationService() override;

    void start(Handler handler) override;
    // Both throw std::runtime_error when the schedule cannot be written.
    void cancelAll() override;
    void schedule(const LocalNotification& n) override;

    const std::vector<Entry>& entries() const { return entries_; }
    const std::string& path() const { return path_; }

    // The file's text for a schedule, and back (exposed for tests).
    static std::string serialize(const std::vector<Entry>& entries);
    static std::vector<Entry> parse(const std::string& text);

private:
    void deliverDue(NotificationEventKind kind);
    void save() const;
    void saveQuietly() const;

    EventLoop& loop_;
    std::string path_;
    std::vector<Entry> entries_;
    Handler handler_;
    TimerId checkTimer_ = kNoTimer;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace vs
