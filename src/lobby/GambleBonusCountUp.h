#pragma once
// The count-up of a stake or prize on the two side pages: every 40 ms tick
// moves ceil(remaining / 9), and the slow take cue gives way to the fast one
// once 90 % is counted. It moves no money; the pages only show its progress.

#include <cstdint>

namespace vs {

class TakeCountUp {
public:
    static constexpr int takeVolume = 9;
    static constexpr std::int64_t kTickMs = 40;

    // Starts from 0 towards paid with the slow take cue looping.
    void start(std::int64_t paid);
    bool finished() const { return takeWinCollected == takeWinPaid; }
    // Adds this tick's step; switches to the fast cue at 90 %.
    void advance();

    bool takeSlow = false;
    std::int64_t takeWinCollected = 0;
    std::int64_t takeWinPaid = 0;
};

}  // namespace vs
