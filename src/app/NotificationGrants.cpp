/*
 * Keeps one firing time per notification id, the latest granted, and turns the map into a text of
 * id=time items and back, taking only numbers spelled as toString writes them.
 */
#include "app/NotificationGrants.h"

#include <algorithm>

#include "account/RecordFields.h"

namespace vs {

std::optional<NotificationGrants> NotificationGrants::parse(const std::string& text) {
    NotificationGrants g;
    if (text.empty()) return g;
    std::size_t from = 0;
    for (;;) {
        // After the last item find gives npos, which min turns into the text's end. "5=9;" is
        // refused: its last semicolon leaves an empty item without '='.
        const std::size_t end = std::min(text.find(';', from), text.size());
        const std::string item = text.substr(from, end - from);
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos) return std::nullopt;
        const auto id = accountRecord::parseInteger(item.substr(0, eq));
        const auto at = accountRecord::parseInteger(item.substr(eq + 1));
        // Writing the numbers back refuses other spellings: "07" would come back as "7".
        if (!id || !at || std::to_string(*id) != item.substr(0, eq) || std::to_string(*at) != item.substr(eq + 1) ||
            *id < 0 || *id > 2147483647)
            return std::nullopt;
        g.latest_[static_cast<int>(*id)] = *at;
        if (end == text.size()) return g;
        from = end + 1;
    }
}

std::string NotificationGrants::toString() const {
    std::string s;
    for (const auto& [id, at] : latest_) {
        if (!s.empty()) s += ';';
        s += std::to_string(id) + "=" + std::to_string(at);
    }
    return s;
}

bool NotificationGrants::granted(const NotificationEvent& e) const {
    if (e.firedAtMs == 0) return false;
    const auto it = latest_.find(e.id);
    return it != latest_.end() && e.firedAtMs <= it->second;
}

bool NotificationGrants::reachesBeyond(std::int64_t ms) const {
    return std::any_of(latest_.begin(), latest_.end(), [ms](const auto& g) { return g.second > ms; });
}

void NotificationGrants::markGranted(const NotificationEvent& e) {
    if (e.firedAtMs == 0) return;
    std::int64_t& at = latest_[e.id];
    // A mark never moves back: with 900 stored, marking 500 leaves 900.
    at = std::max(at, e.firedAtMs);
}

}  // namespace vs
