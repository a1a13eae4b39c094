#pragma once
// The two weekly bonus notifications the application entry keeps scheduled:
// Wednesday 10:00 UTC offers 1000 credits, Friday 12:00 UTC offers 2000.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/core/NotificationService.h"

namespace vs {

inline constexpr int WEDNESDAY_NOTIFICATION_ID = 1101;
inline constexpr int WEDNESDAY_NOTIFICATION_BONUS = 1000;
inline constexpr int WEDNESDAY_NOTIFICATION_UTF_TIME_HOUR = 10;
inline constexpr int WEDNESDAY_NOTIFICATION_UTF_TIME_MINUTE = 0;
inline constexpr int WEDNESDAY_NOTIFICATION_WEEKDAY = 2;  // 0 is Monday
inline constexpr int FRIDAY_NOTIFICATION_ID = 1102;
inline constexpr int FRIDAY_NOTIFICATION_BONUS = 2000;
inline constexpr int FRIDAY_NOTIFICATION_UTF_TIME_HOUR = 12;
inline constexpr int FRIDAY_NOTIFICATION_UTF_TIME_MINUTE = 0;
inline constexpr int FRIDAY_NOTIFICATION_WEEKDAY = 4;
inline constexpr std::int64_t NOTIFICATION_REPEAT_SECONDS = 604800;
inline constexpr const char* NOTIFICATION_TITLE = "Bonus is ready!";
inline constexpr const char* NOTIFICATION_TEXT = "Click to get bonus";
inline constexpr const char* NOTIFICATION_ACTION = "OK";
inline constexpr int NOTIFICATION_OPTION = 1;
inline constexpr const char* NOTIFICATION_SOUND = "empty.wav";
inline constexpr const char* NOTIFICATION_CHIPS_KEY = "chips";

// Seconds from time (whole seconds since 1970-01-01 00:00 UTC) until the next
// weekDay (0 Monday .. 6 Sunday) at hours:minutes UTC: 0 .. 604799, 0 when
// time is that very moment.
std::int64_t getNotificationTime(std::int64_t time, int weekDay, int hours, int minutes = 0);

// The notification with its first firing counted from nowSeconds; when
// nowSeconds is the firing moment itself, the first firing is a week on.
LocalNotification makeWeeklyNotification(int id, int bonus, int weekDay, int hours, int minutes,
                                         std::int64_t nowSeconds);

// Cancels all and schedules both notifications from nowMs (ms since 1970 UTC).
// An error of the service ends the operation and is swallowed; returns
// whether every step went through.
bool registerNotifications(NotificationService& service, std::int64_t nowMs);

// The bonus a notification's payload carries: its "chips" as a number above
// 0; nothing when missing, not a number or not above 0.
std::optional<double> notificationChips(const std::map<std::string, std::string>& payload);
inline std::optional<double> notificationChips(const NotificationEvent& e) { return notificationChips(e.payload); }

}  // namespace vs
