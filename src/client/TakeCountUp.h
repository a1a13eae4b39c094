#pragma once
// The count-up of a win, a prize or a stake into the shown balance, the same on
// every page: every 40 ms tick moves ceil(remaining / volume), and the slow
// take cue gives way to the fast one once 90 % is counted. It moves no money;
// the pages only show its progress.

#include <cstdint>

namespace vs {

class TakeCountUp {
public:
    static constexpr int kDefaultVolume = 9;
    static constexpr std::int64_t kTickMs = 40;

    // Starts from 0 towards paid with the slow take cue looping.
    void start(std::int64_t paid, int volume = kDefaultVolume);
    bool finished() const { return takeWinCollected == takeWinPaid; }
    // Adds this tick's step; switches to the fast cue at 90 %.
    void advance();

    int takeVolume = kDefaultVolume;
    bool takeSlow = false;
    std::int64_t takeWinCollected = 0;
    std::int64_t takeWinPaid = 0;
};

}  // namespace vs
