#pragma once
// The big-win moment of a slot page: "BIG WIN", "SUPER WIN" or "MEGA WIN"
// over the reels, the amount counting up on a plaque while coins fall behind
// it, for a few seconds. It only shows: it draws nothing from the random
// sources, sets no mask or blocking, starts no timer of the round, and ends
// at once when asked (the page asks at every press it takes).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/display/Clip.h"
#include "slots/engine/BigWinLevel.h"

namespace vs {

class IntervalsHolder;

class BigWinOverlay {
public:
    static constexpr std::int64_t kTickMs = 40;
    static constexpr const char* kCue = "SoundBigWin";

    // Makes the overlay clip, hidden, on top of the page's view; its ticks run
    // on the page's timers under timerName.
    BigWinOverlay(Clip& page, IntervalsHolder& timers, std::string timerName);

    void show(BigWinLevel level, std::int64_t amount);
    // Hides it and silences its cue; nothing when it is not showing.
    void end();
    bool showing() const { return level_ != BigWinLevel::none; }
    BigWinLevel level() const { return level_; }
    const Clip& clip() const { return *clip_; }

    // Ticks a level shows for, and the tick on which its count reaches the amount.
    static int durationTicks(BigWinLevel level);
    static int countTicks(BigWinLevel level);
    // The amount shown on a tick of a count-up over `ticks` ticks: from 0,
    // fast at first and slowing down, the whole amount from the last tick on.
    static std::int64_t countedAmount(std::int64_t amount, int tick, int ticks);

private:
    void tick();
    void draw();

    Clip::Ptr clip_;
    Clip* panel_ = nullptr;
    std::vector<Clip*> coins_;
    IntervalsHolder& timers_;
    std::string timerName_;
    BigWinLevel level_ = BigWinLevel::none;
    std::int64_t amount_ = 0;
    int tick_ = 0;
    int cueKey_ = 0;
};

}  // namespace vs
