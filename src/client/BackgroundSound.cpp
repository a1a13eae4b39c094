#include "client/BackgroundSound.h"

#include "client/SoundManager.h"
#include "platform/core/Services.h"

namespace vs {

std::shared_ptr<BackgroundSound> BackgroundSound::create(const std::string& cue, std::int64_t start) {
    auto s = std::make_shared<BackgroundSound>(cue);
    s->play(start);
    return s;
}

BackgroundSound::BackgroundSound(std::string cue) : _sound(std::move(cue)) {}

BackgroundSound::~BackgroundSound() {
    // A playback must never call back into a cue that is gone.
    if (_isPlaying && Services::installed() && Services::get().audio) {
        Services::get().audio->stop(_channel);
    }
}

void BackgroundSound::play(std::int64_t position) {
    if (_isPlaying) stop();
    if (position == -1) position = _currentPosition;
    std::weak_ptr<BackgroundSound> self = weak_from_this();
    _channel = soundAudio().play(_sound, position, maxLoop, [self] {
        if (auto s = self.lock()) s->onPlaybackEnd();
    });
    _isPlaying = true;
}

void BackgroundSound::stop() {
    if (!_isPlaying) return;
    _currentPosition = soundAudio().positionMs(_channel);
    soundAudio().stop(_channel);
    _channel = kNoPlayback;
    _isPlaying = false;
}

void BackgroundSound::onPlaybackEnd() {
    stop();
    // A clip that is missing ends at once; starting it again would spin the
    // loop forever, so the cue stays registered and silent instead.
    if (soundAudio().durationMs(_sound) <= 0) {
        if (Services::get().log) Services::get().log->line("SoundManager->no clip for looping cue " + _sound);
        return;
    }
    play(0);
}

}  // namespace vs
