/*
 * Adds up the play time of closed game pages and the open one from timestamps the caller passes
 * in.
 */
#include "client/PlaySession.h"

#include <algorithm>

namespace vs {

void PlaySession::pageOpened(bool gamePage, std::int64_t nowMs) {
    // Banks the open page first, so going from one game page to another loses no time.
    if (openedAtMs_ >= 0) playedBeforeMs_ += std::max<std::int64_t>(0, nowMs - openedAtMs_);
    openedAtMs_ = gamePage ? nowMs : -1;
}

std::int64_t PlaySession::playedMs(std::int64_t nowMs) const {
    // A clock set back does not take played time away.
    return playedBeforeMs_ + (openedAtMs_ >= 0 ? std::max<std::int64_t>(0, nowMs - openedAtMs_) : 0);
}

// With hourly checks and 130 minutes played this gives (2 + 1) * 60 = 180 minutes, so skipped
// checks do not pile up.
void PlaySession::checked(std::int64_t nowMs) { nextCheckMs_ = (playedMs(nowMs) / checkEveryMs_ + 1) * checkEveryMs_; }

void PlaySession::setCheckEveryMs(std::int64_t ms) {
    // At least 1, because checked divides by it.
    checkEveryMs_ = std::max<std::int64_t>(1, ms);
    nextCheckMs_ = checkEveryMs_;
}

std::string PlaySession::playedText(std::int64_t ms) {
    const std::int64_t minutes = std::max<std::int64_t>(0, ms) / 60000;
    std::string m = std::to_string(minutes % 60);
    if (minutes < 60) return m + " MIN";
    if (m.size() < 2) m.insert(m.begin(), '0');
    return std::to_string(minutes / 60) + " H " + m + " MIN";
}

}  // namespace vs
