/*
 * Keeps a cue's channel, position and playing flag in step: start takes a channel, stop saves the
 * position and gives the channel up, and ended clears both.
 */
#include "client/CuePlayback.h"

#include "client/SoundManager.h"
#include "platform/core/Services.h"

namespace vs {

CuePlayback::~CuePlayback() {
    // A cue may outlive the services, so they are checked before the channel is stopped.
    if (_isPlaying && Services::installed() && Services::get().audio) {
        Services::get().audio->stop(_channel);
    }
}

void CuePlayback::start(std::int64_t position, int loops, std::function<void()> onEnd) {
    if (_isPlaying) stop();
    if (position == -1) position = _currentPosition;
    _channel = soundAudio().play(_sound, position, loops, std::move(onEnd));
    _isPlaying = true;
}

void CuePlayback::stop() {
    if (!_isPlaying) return;
    // Read before the stop, while the channel still belongs to this playback.
    _currentPosition = soundAudio().positionMs(_channel);
    soundAudio().stop(_channel);
    _channel = kNoPlayback;
    _isPlaying = false;
}

void CuePlayback::ended() {
    _channel = kNoPlayback;
    _isPlaying = false;
    _currentPosition = 0;
}

}  // namespace vs
