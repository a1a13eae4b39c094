#pragma once
// The local-notification service: weekly repeating notifications that outlive
// the process, with events when one fires while the app runs or opened the app.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace vs {

struct LocalNotification {
    int id = 0;
    std::int64_t firstDelaySeconds = 0;  // from the moment of scheduling
    std::int64_t repeatSeconds = 0;
    std::string title, text, action;
    std::map<std::string, std::string> payload;  // e.g. {"chips": "1000"}
    int option = 1;
    std::string sound;
};

enum class NotificationEventKind { Received, Opened };

struct NotificationEvent {
    NotificationEventKind kind = NotificationEventKind::Received;
    int id = 0;
    std::map<std::string, std::string> payload;
    // When this firing fell due (ms since 1970 UTC); 0 when the service cannot tell.
    std::int64_t firedAtMs = 0;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    using Handler = std::function<void(const NotificationEvent&)>;
    // Brings the service up and registers the handler for both events. May throw.
    virtual void start(Handler handler) = 0;
    virtual void cancelAll() = 0;
    virtual void schedule(const LocalNotification& n) = 0;

    // Firings that fell due while the app was closed wait until the app is
    // ready for them and then come one per call, oldest first, as Opened
    // events; false when none is left. A service that raises them itself has none.
    virtual bool deliverNextMissed() { return false; }
    // A firing stays on record until the app says its bonus is stored (or
    // that it grants nothing), so a process end between the two loses none.
    virtual void acknowledge(int id, std::int64_t firedAtMs) {}
};

}  // namespace vs
