#pragma once
// A notification service for tests: records every call, keeps what is
// scheduled by id, can be told to fail, and lets a test raise the events.

#include <map>
#include <string>
#include <vector>

#include "platform/core/NotificationService.h"

namespace vs {

class RecordingNotificationService : public NotificationService {
public:
    enum class CallKind { Start, CancelAll, Schedule };
    struct Call {
        CallKind kind;
        LocalNotification notification;  // for Schedule
    };

    void start(Handler handler) override;
    void cancelAll() override;
    void schedule(const LocalNotification& n) override;
    // Raises the oldest firing in `missed` as an Opened event, at once.
    bool deliverNextMissed() override;
    void acknowledge(int id, std::int64_t firedAtMs) override;

    // Firings that fell due while the app was closed, oldest first.
    std::vector<NotificationEvent> missed;
    // What the app acknowledged: (id, firing time).
    std::vector<std::pair<int, std::int64_t>> acknowledged;

    // Calls the registered handler at once, as the service would on the loop.
    void fire(const NotificationEvent& e);
    void fire(NotificationEventKind kind, int id, std::map<std::string, std::string> payload);

    // A non-empty text makes that operation throw it (and not take effect).
    std::string failStart, failCancelAll, failSchedule;

    const std::vector<Call>& calls() const { return calls_; }
    const std::map<int, LocalNotification>& scheduled() const { return scheduled_; }
    bool started() const { return static_cast<bool>(handler_); }
    void clearCalls() { calls_.clear(); }

private:
    Handler handler_;
    std::vector<Call> calls_;
    std::map<int, LocalNotification> scheduled_;
};

}  // namespace vs
