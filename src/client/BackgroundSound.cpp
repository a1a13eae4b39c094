#include "client/BackgroundSound.h"

#include "client/SoundManager.h"
#include "platform/core/Services.h"

namespace vs {

std::shared_ptr<BackgroundSound> BackgroundSound::create(const std::string& cue, std::int64_t start) {
    auto s = std::make_shared<BackgroundSound>(cue);
    s->play(start);
    return s;
}

BackgroundSound::BackgroundSound(std::string cue) : CuePlayback(std::move(cue)) {}

void BackgroundSound::play(std::int64_t position) {
    std::weak_ptr<BackgroundSound> self = weak_from_this();
    start(position, maxLoop, [self] {
        if (auto s = self.lock()) s->onPlaybackEnd();
    });
}

void BackgroundSound::onPlaybackEnd() {
    stop();
    // A clip that is missing ends at once; starting it again would spin the
    // loop forever, so the cue stays registered and silent instead.
    if (soundAudio().durationMs(sound()) <= 0) {
        devLog().warning("SoundManager", "no clip for looping cue " + sound());
        return;
    }
    play(0);
}

}  // namespace vs
