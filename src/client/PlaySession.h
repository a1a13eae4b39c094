#pragma once
// The session since the app started: the time played (with a game page open,
// on the app's clock, across page switches) and the balance it began with,
// for the reality check that a game page shows after every hour of play.

#include <cstdint>
#include <string>

namespace vs {

class PlaySession {
public:
    static constexpr std::int64_t kCheckEveryMs = 60 * 60 * 1000;

    explicit PlaySession(std::int64_t startCredits) : startCredits_(startCredits) {}
    // A session that checks more often (a test, a demonstration): the next
    // check comes this much play after the last one.
    void setCheckEveryMs(std::int64_t ms);

    // A page switch: the clock runs while a game page is open.
    void pageOpened(bool gamePage, std::int64_t nowMs);
    std::int64_t playedMs(std::int64_t nowMs) const;
    // The check is due once the time played reaches this.
    std::int64_t nextCheckMs() const { return nextCheckMs_; }
    bool checkDue(std::int64_t nowMs) const { return playedMs(nowMs) >= nextCheckMs_; }
    // The check was shown: the next one comes at the next whole hour of play.
    void checked(std::int64_t nowMs);

    // The balance when the app started, account units.
    std::int64_t startCredits() const { return startCredits_; }

    // "1 H 05 MIN", or "45 MIN" below an hour.
    static std::string playedText(std::int64_t ms);

private:
    std::int64_t startCredits_;
    std::int64_t playedBeforeMs_ = 0;  // closed game pages
    std::int64_t openedAtMs_ = -1;     // the open game page's start; -1: none open
    std::int64_t checkEveryMs_ = kCheckEveryMs;
    std::int64_t nextCheckMs_ = kCheckEveryMs;
};

}  // namespace vs
