#include "client/SimpleSound.h"

namespace vs {

std::shared_ptr<SimpleSound> SimpleSound::create(const std::string& cue, std::int64_t start,
                                                 SoundCompleteHandler onSoundComplete) {
    auto s = std::make_shared<SimpleSound>(cue, std::move(onSoundComplete));
    s->play(start);
    return s;
}

SimpleSound::SimpleSound(std::string cue, SoundCompleteHandler onSoundComplete)
    : CuePlayback(std::move(cue)), onSoundComplete(std::move(onSoundComplete)) {}

void SimpleSound::play(std::int64_t position) {
    std::function<void()> onEnd;
    if (onSoundComplete) {
        std::weak_ptr<SimpleSound> self = weak_from_this();
        onEnd = [self] {
            if (auto s = self.lock()) s->onPlaybackEnd();
        };
    }
    start(position, 1, std::move(onEnd));
}

void SimpleSound::onPlaybackEnd() {
    ended();
    // The end operation usually drops this cue from the register; the caller
    // of onPlaybackEnd holds a reference, and nothing here is touched after it.
    SoundCompleteHandler handler = onSoundComplete;
    const SoundEvent event{sound()};
    if (handler) handler(&event);
}

void SimpleSound::complete() {
    stop();
    SoundCompleteHandler handler = onSoundComplete;
    if (handler) handler(nullptr);
}

}  // namespace vs
