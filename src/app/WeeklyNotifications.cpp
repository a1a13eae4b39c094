/*
 * Turns a weekday and a UTC time of day into the delay until that moment next comes, and hands the
 * service two weekly notifications built on such delays. Each notification carries its bonus as
 * text in the payload, and notificationChips turns that text back into a number when the event
 * arrives. Nothing is kept between calls: the caller supplies the current time, so a given moment
 * always yields the same schedule.
 */
#include "app/WeeklyNotifications.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace vs {

namespace {

// Rounds toward minus infinity where plain division rounds toward zero, so -1 second falls in day
// -1 at second 86399, not in day 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

}  // namespace

std::int64_t getNotificationTime(std::int64_t time, int weekDay, int hours, int minutes) {
    const std::int64_t s = floorMod(time, 86400);
    const std::int64_t day = floorMod(floorDiv(time, 86400), 7);  // 0 is Thursday
    const std::int64_t u = std::int64_t(hours) * 3600 + std::int64_t(minutes) * 60 - s;
    // The 11 is 4 modulo 7, Monday's place when Thursday is 0, plus 7 to keep the sum positive.
    // From time 0 to Friday 12:00: 4 - 0 + 11 = 15, so d is 1 and r is 86400 + 43200 = 129600.
    const std::int64_t d = floorMod(weekDay - day + 11, 7);
    std::int64_t r = d * 86400 + u;
    // Negative only when the day is today and the hour has passed: Friday 13:00 for Friday 12:00
    // gives -3600, which becomes 601200.
    if (r < 0) r += 604800;
    return r;
}

LocalNotification makeWeeklyNotification(int id, int bonus, int weekDay, int hours, int minutes,
                                         std::int64_t nowSeconds) {
    LocalNotification n;
    n.id = id;
    n.firstDelaySeconds = getNotificationTime(nowSeconds, weekDay, hours, minutes);
    // The schedule is made anew from inside a notification's own event, often
    // in the very second it fired: a delay of 0 would fire it, and grant its
    // bonus, a second time. That moment's firing is the one being handled.
    if (n.firstDelaySeconds == 0) n.firstDelaySeconds = NOTIFICATION_REPEAT_SECONDS;
    n.repeatSeconds = NOTIFICATION_REPEAT_SECONDS;
    n.title = NOTIFICATION_TITLE;
    n.text = NOTIFICATION_TEXT;
    n.action = NOTIFICATION_ACTION;
    n.payload = {{NOTIFICATION_CHIPS_KEY, std::to_string(bonus)}};
    n.option = NOTIFICATION_OPTION;
    n.sound = NOTIFICATION_SOUND;
    return n;
}

bool registerNotifications(NotificationService& service, std::int64_t nowMs) {
    const std::int64_t now = floorDiv(nowMs, 1000);
    try {
        // Cancelling comes first so that repeated calls don't pile up schedules. Nothing is rolled
        // back if a later step throws.
        service.cancelAll();
        service.schedule(makeWeeklyNotification(WEDNESDAY_NOTIFICATION_ID, WEDNESDAY_NOTIFICATION_BONUS,
                                                WEDNESDAY_NOTIFICATION_WEEKDAY, WEDNESDAY_NOTIFICATION_UTF_TIME_HOUR,
                                                WEDNESDAY_NOTIFICATION_UTF_TIME_MINUTE, now));
        service.schedule(makeWeeklyNotification(FRIDAY_NOTIFICATION_ID, FRIDAY_NOTIFICATION_BONUS,
                                                FRIDAY_NOTIFICATION_WEEKDAY, FRIDAY_NOTIFICATION_UTF_TIME_HOUR,
                                                FRIDAY_NOTIFICATION_UTF_TIME_MINUTE, now));
    } catch (...) {
        // The schedule is a nicety; the app goes on without it.
        return false;
    }
    return true;
}

std::optional<double> notificationChips(const std::map<std::string, std::string>& payload) {
    auto it = payload.find(NOTIFICATION_CHIPS_KEY);
    if (it == payload.end() || it->second.empty()) return std::nullopt;
    const char* text = it->second.c_str();
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text, &end);
    // Refuses trailing characters such as "12x", and values too large or too small for a double.
    if (end == text || *end != '\0' || errno == ERANGE || !std::isfinite(v) || !(v > 0)) return std::nullopt;
    return v;
}

}  // namespace vs
