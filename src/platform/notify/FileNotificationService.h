#pragma once
// Local notifications kept in a small text file in the app's private folder,
// so the weekly schedule outlives the process. While the app runs a firing
// that falls due is raised as a Received event on the loop; a firing that fell
// due while the app was closed is raised once, as an Opened event, when the
// service is started at the next run.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/core/LogSink.h"
#include "platform/core/NotificationService.h"

namespace vs {

class FileNotificationService : public NotificationService {
public:
    static constexpr std::int64_t kCheckIntervalMs = 1000;

    struct Entry {
        LocalNotification notification;
        std::int64_t nextFireMs = 0;  // wall clock, ms since 1970 UTC
    };

    // What to schedule in place of a schedule that was lost.
    using FreshSchedule = std::function<void(NotificationService&)>;

    // Reads the schedule kept at path; a missing file is an empty schedule.
    // A file that does not read in full is kept aside under its own name
    // ("<path>.damaged-<time stamp>"), noted in log (none: the installed
    // services' log), and replaced at once: by freshSchedule when given,
    // else by the lines that did read. Left alone it would never be written
    // again, and the weekly bonuses would stop for good.
    FileNotificationService(EventLoop& loop, std::string path, LogSink* log = nullptr,
                            FreshSchedule freshSchedule = {});
    ~FileNotificationService() override;

    void start(Handler handler) override;
    // Both throw std::runtime_error when the schedule cannot be written.
    void cancelAll() override;
    void schedule(const LocalNotification& n) override;

    const std::vector<Entry>& entries() const { return entries_; }
    const std::string& path() const { return path_; }

    // The file's text for a schedule, and back (exposed for tests).
    // parse skips what does not read and, with damaged, says whether it had to.
    static std::string serialize(const std::vector<Entry>& entries);
    static std::vector<Entry> parse(const std::string& text, bool* damaged = nullptr);

private:
    void replaceDamagedFile(const std::string& why, const FreshSchedule& freshSchedule);
    void note(const std::string& text) const;
    void deliverDue(NotificationEventKind kind);
    void save() const;
    void saveQuietly() const;

    EventLoop& loop_;
    std::string path_;
    LogSink* log_;
    std::vector<Entry> entries_;
    Handler handler_;
    TimerId checkTimer_ = kNoTimer;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace vs
