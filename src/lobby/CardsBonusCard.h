#pragma once
// One dealt card of the card-pick bonus: frame 1 its back, then the turn, its
// face (card_mc.multiplier_mc, frame value + 1) from frame 6 to the last frame.

#include <functional>

#include "platform/display/Clip.h"

namespace vs {

class CardsBonusCard {
public:
    static constexpr int kFaceFrame = 6;

    CardsBonusCard(int position, int valueIndex);
    ~CardsBonusCard();
    CardsBonusCard(const CardsBonusCard&) = delete;
    CardsBonusCard& operator=(const CardsBonusCard&) = delete;

    // Plays the turn from frame 2; onTurned runs once the last frame is shown.
    void turn(std::function<void()> onTurned = nullptr);
    bool turning() const { return turning_; }

    Clip::Ptr view;
    const int position;
    const int valueIndex;

private:
    void onFrame();
    void showValue();
    bool turning_ = false;
    std::function<void()> onTurned_;
};

}  // namespace vs
