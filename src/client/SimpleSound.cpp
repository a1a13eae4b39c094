#include "client/SimpleSound.h"

#include "client/SoundManager.h"
#include "platform/core/Services.h"

namespace vs {

std::shared_ptr<SimpleSound> SimpleSound::create(const std::string& cue, std::int64_t start,
                                                 SoundCompleteHandler onSoundComplete) {
    auto s = std::make_shared<SimpleSound>(cue, std::move(onSoundComplete));
    s->play(start);
    return s;
}

SimpleSound::SimpleSound(std::string cue, SoundCompleteHandler onSoundComplete)
    : onSoundComplete(std::move(onSoundComplete)), _sound(std::move(cue)) {}

SimpleSound::~SimpleSound() {
    if (_isPlaying && Services::installed() && Services::get().audio) {
        Services::get().audio->stop(_channel);
    }
}

void SimpleSound::play(std::int64_t position) {
    if (_isPlaying) stop();
    if (position == -1) position = _currentPosition;
    std::function<void()> onEnd;
    if (onSoundComplete) {
        std::weak_ptr<SimpleSound> self = weak_from_this();
        onEnd = [self] {
            if (auto s = self.lock()) s->onPlaybackEnd();
        };
    }
    _channel = soundAudio().play(_sound, position, 1, std::move(onEnd));
    _isPlaying = true;
}

void SimpleSound::stop() {
    if (!_isPlaying) return;
    _currentPosition = soundAudio().positionMs(_channel);
    soundAudio().stop(_channel);
    _channel = kNoPlayback;
    _isPlaying = false;
}

void SimpleSound::onPlaybackEnd() {
    _channel = kNoPlayback;
    _isPlaying = false;
    _currentPosition = 0;
    // The end operation usually drops this cue from the register; the caller
    // of onPlaybackEnd holds a reference, and nothing here is touched after it.
    SoundCompleteHandler handler = onSoundComplete;
    const SoundEvent event{_sound};
    if (handler) handler(&event);
}

void SimpleSound::complete() {
    stop();
    SoundCompleteHandler handler = onSoundComplete;
    if (handler) handler(nullptr);
}

}  // namespace vs
