/*
 * Wraps the file-backed notification service: calls are passed on to it, and the files are flushed
 * after changes. Its events come back through the handler given in start, which flushes, shows a
 * received notification through the system and then calls the app's handler. Flushes are not
 * waited for.
 */
#include "platform/web/BrowserNotifications.h"

#include <emscripten.h>

#include "platform/core/Services.h"

namespace vs {

namespace {
EM_JS(void, vs_notify_system, (const char* title, const char* text), {
    try {
        if (typeof Notification === "undefined" || Notification.permission !== "granted") return;
        // The shared tag makes a new notification replace the one still showing.
        new Notification(UTF8ToString(title), {body: UTF8ToString(text), tag: "varento-slots"});
    } catch (e) {
        console.warn("the system notification could not be shown: " + e);
    }
});
}  // namespace

void BrowserNotifications::keep() {
    // Captures nothing, so a late completion does not depend on this object; a failure is only
    // logged.
    sync_.flush([](const std::string& error) {
        if (!error.empty()) devLog().warning("Notifications", "the schedule could not be kept: " + error);
    });
}

void BrowserNotifications::showSystem(int id) const {
    // The event is used only for its id, so title and text are looked up here; an unknown id shows
    // nothing.
    for (const auto& entry : kept_.entries()) {
        if (entry.notification.id != id) continue;
        vs_notify_system(entry.notification.title.c_str(), entry.notification.text.c_str());
        return;
    }
}

void BrowserNotifications::start(Handler handler) {
    kept_.start([this, handler = std::move(handler)](const NotificationEvent& e) {
        // A firing is on record in the file as it is raised.
        keep();
        if (e.kind == NotificationEventKind::Received) showSystem(e.id);
        if (handler) handler(e);
    });
    keep();
}

void BrowserNotifications::cancelAll() {
    kept_.cancelAll();
    keep();
}

void BrowserNotifications::schedule(const LocalNotification& n) {
    kept_.schedule(n);
    keep();
}

bool BrowserNotifications::deliverNextMissed() {
    const bool delivered = kept_.deliverNextMissed();
    if (delivered) keep();
    return delivered;
}

void BrowserNotifications::acknowledge(int id, std::int64_t firedAtMs) {
    kept_.acknowledge(id, firedAtMs);
    keep();
}

}  // namespace vs
