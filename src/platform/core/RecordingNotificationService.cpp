/*
 * Keeps a log of the service calls and a map of what is scheduled, and runs the app's handler
 * straight from fire(). start(), cancelAll() and schedule() log the call first, then throw if told
 * to, and only then change state, so a failed call shows in the log but leaves the handler and the
 * schedule as they were.
 */
#include "platform/core/RecordingNotificationService.h"

#include <stdexcept>

namespace vs {

void RecordingNotificationService::start(Handler handler) {
    calls_.push_back(Call{CallKind::Start, {}});
    if (!failStart.empty()) throw std::runtime_error(failStart);
    handler_ = std::move(handler);
}

void RecordingNotificationService::cancelAll() {
    calls_.push_back(Call{CallKind::CancelAll, {}});
    if (!failCancelAll.empty()) throw std::runtime_error(failCancelAll);
    scheduled_.clear();
}

void RecordingNotificationService::schedule(const LocalNotification& n) {
    calls_.push_back(Call{CallKind::Schedule, n});
    if (!failSchedule.empty()) throw std::runtime_error(failSchedule);
    // A second notification with the same id replaces the first.
    scheduled_[n.id] = n;
}

bool RecordingNotificationService::deliverNextMissed() {
    if (missed.empty()) return false;
    // Copied and removed before the handler runs, so a handler that calls this again gets the next
    // firing.
    NotificationEvent e = missed.front();
    missed.erase(missed.begin());
    e.kind = NotificationEventKind::Opened;
    fire(e);
    return true;
}

void RecordingNotificationService::acknowledge(int id, std::int64_t firedAtMs) {
    acknowledged.emplace_back(id, firedAtMs);
}

void RecordingNotificationService::fire(const NotificationEvent& e) {
    if (handler_) {
        auto h = handler_;  // the handler may restart the service
        h(e);
    }
}

void RecordingNotificationService::fire(NotificationEventKind kind, int id,
                                        std::map<std::string, std::string> payload) {
    NotificationEvent e;
    e.kind = kind;
    e.id = id;
    e.payload = std::move(payload);
    fire(e);
}

}  // namespace vs
