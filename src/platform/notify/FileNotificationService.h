#pragma once
// Local notifications kept in a small text file in the app's private folder,
// so the weekly schedule outlives the process. While the app runs a firing
// that falls due is raised as a Received event on the loop. A firing that fell
// due while the app was closed (the latest one of each notification) waits
// until the app asks for it with deliverNextMissed, and comes as an Opened
// event. Every firing stays in the file, beside the schedule, until the app
// acknowledges it, so a process end between a firing and its stored bonus
// raises it again at the next run instead of losing it.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/core/LogSink.h"
#include "platform/core/NotificationService.h"
#include "platform/core/WeakLink.h"

namespace vs {

class FileNotificationService : public NotificationService {
public:
    static constexpr std::int64_t kCheckIntervalMs = 1000;

    struct Entry {
        LocalNotification notification;
        std::int64_t nextFireMs = 0;  // wall clock, ms since 1970 UTC
    };
    // A firing not yet acknowledged.
    struct Firing {
        int id = 0;
        std::int64_t firedAtMs = 0;
        std::map<std::string, std::string> payload;
        bool operator==(const Firing&) const = default;
    };
    struct Contents {
        std::vector<Entry> entries;
        std::vector<Firing> firings;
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
    // Firings not yet acknowledged stay.
    void cancelAll() override;
    void schedule(const LocalNotification& n) override;
    bool deliverNextMissed() override;
    void acknowledge(int id, std::int64_t firedAtMs) override;

    const std::vector<Entry>& entries() const { return entries_; }
    const std::vector<Firing>& firings() const { return firings_; }
    const std::string& path() const { return path_; }

    // The file's text for a schedule, and back (exposed for tests).
    // parse skips what does not read and, with damaged, says whether it had to.
    static std::string serialize(const Contents& contents);
    static std::string serialize(const std::vector<Entry>& entries) { return serialize(Contents{entries, {}}); }
    static Contents read(const std::string& text, bool* damaged = nullptr);
    static std::vector<Entry> parse(const std::string& text, bool* damaged = nullptr) {
        return read(text, damaged).entries;
    }

private:
    void replaceDamagedFile(const std::string& why, const FreshSchedule& freshSchedule);
    void note(const std::string& text) const;
    // Moves every due firing onto the record and the schedule past now; the
    // firings moved, oldest first.
    std::vector<Firing> collectDue();
    void deliverDue();
    void post(const Firing& f, NotificationEventKind kind);
    void save() const;
    void saveQuietly() const;

    EventLoop& loop_;
    std::string path_;
    LogSink* log_;
    std::vector<Entry> entries_;
    std::vector<Firing> firings_;
    std::vector<Firing> deliveredThisRun_;
    Handler handler_;
    TimerId checkTimer_ = kNoTimer;
    Weakable<FileNotificationService> weak_{this};
};

}  // namespace vs
