#include "client/PlaySession.h"

#include <algorithm>

namespace vs {

void PlaySession::pageOpened(bool gamePage, std::int64_t nowMs) {
    if (openedAtMs_ >= 0) playedBeforeMs_ += std::max<std::int64_t>(0, nowMs - openedAtMs_);
    openedAtMs_ = gamePage ? nowMs : -1;
}

std::int64_t PlaySession::playedMs(std::int64_t nowMs) const {
    // A clock set back does not take played time away.
    return playedBeforeMs_ + (openedAtMs_ >= 0 ? std::max<std::int64_t>(0, nowMs - openedAtMs_) : 0);
}

void PlaySession::checked(std::int64_t nowMs) { nextCheckMs_ = (playedMs(nowMs) / kCheckEveryMs + 1) * kCheckEveryMs; }

}  // namespace vs
