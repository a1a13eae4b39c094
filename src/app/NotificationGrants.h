#pragma once
// Which notification firings have had their bonus granted, stored with the
// account ("notifications_granted") in the same transaction as the balance
// they raised. A firing raised again after a process end is then told from a
// new one: the service keeps every firing until the app acknowledges it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/core/NotificationService.h"

namespace vs {

class NotificationGrants {
public:
    static constexpr const char* PROPERTY = "notifications_granted";

    // "1101=<ms>;1102=<ms>": the latest firing granted of each notification.
    // None when the text is not such a list.
    static std::optional<NotificationGrants> parse(const std::string& text);
    std::string toString() const;

    // A firing at or before the latest one granted of its notification. Events
    // without a firing time (a service that cannot tell) are never taken for one.
    bool granted(const NotificationEvent& e) const;
    void markGranted(const NotificationEvent& e);
    // Whether a grant is marked later than ms: one far ahead of the clock
    // would refuse every later firing up to it.
    bool reachesBeyond(std::int64_t ms) const;

private:
    std::map<int, std::int64_t> latest_;
};

}  // namespace vs
