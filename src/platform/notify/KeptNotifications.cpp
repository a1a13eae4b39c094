/*
 * Forwards calls to the wrapped service and flushes after the change, since a flush made before it
 * would leave the change out. start also steps between the service and the caller's handler: an
 * event is flushed first, then shown by the system if it was received, and only then passed on.
 */
#include "platform/notify/KeptNotifications.h"

#include "platform/core/Services.h"

namespace vs {

void KeptNotifications::keep() {
    sync_.flush([](const std::string& error) {
        if (!error.empty()) devLog().warning("Notifications", "the schedule could not be kept: " + error);
    });
}

void KeptNotifications::showSystem(int id) const {
    if (!showSystem_) return;
    // The event gives only the id, so the text comes from the entries; an id not among them shows
    // nothing.
    for (const auto& entry : kept_.entries()) {
        if (entry.notification.id != id) continue;
        showSystem_(entry.notification);
        return;
    }
}

void KeptNotifications::start(Handler handler) {
    kept_.start([this, handler = std::move(handler)](const NotificationEvent& e) {
        // The firing is on record in the file as it is raised.
        keep();
        if (e.kind == NotificationEventKind::Received) showSystem(e.id);
        if (handler) handler(e);
    });
    keep();
}

void KeptNotifications::cancelAll() {
    kept_.cancelAll();
    keep();
}

void KeptNotifications::schedule(const LocalNotification& n) {
    kept_.schedule(n);
    keep();
}

bool KeptNotifications::deliverNextMissed() {
    const bool delivered = kept_.deliverNextMissed();
    if (delivered) keep();
    return delivered;
}

void KeptNotifications::acknowledge(int id, std::int64_t firedAtMs) {
    kept_.acknowledge(id, firedAtMs);
    keep();
}

}  // namespace vs
