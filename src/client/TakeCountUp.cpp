/*
 * Steps a shown amount from 0 to the paid one, in steps that shrink as less remains.
 */
#include "client/TakeCountUp.h"

#include <algorithm>

#include "client/SoundManager.h"

namespace vs {

void TakeCountUp::start(std::int64_t paid, int volume) {
    takeVolume = volume;
    takeSlow = true;
    SoundManager::initBackgroundSound("SoundTakeSlow");
    takeWinCollected = 0;
    takeWinPaid = paid;
}

void TakeCountUp::advance() {
    const std::int64_t remaining = takeWinPaid - takeWinCollected;
    // Rounding up keeps the count from stalling: at volume 9, 100 remaining gives 108 / 9 = 12,
    // and 3 remaining gives 11 / 9 = 1.
    const std::int64_t step = std::min(remaining, (remaining + takeVolume - 1) / takeVolume);
    takeWinCollected += step;
    if (takeSlow && static_cast<double>(takeWinCollected) >= 0.9 * static_cast<double>(takeWinPaid)) {
        SoundManager::removeAllSounds();
        SoundManager::initBackgroundSound("SoundTakeFast");
        takeSlow = false;
    }
}

}  // namespace vs
