#pragma once
// What a sound cue keeps of its clip's playback: the clip, the channel while it
// sounds and where it stopped. A cue that goes away while it sounds stops its
// channel, so that no playback ever calls back into a cue that is gone.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/AudioBackend.h"

namespace vs {

class CuePlayback {
public:
    CuePlayback(const CuePlayback&) = delete;
    CuePlayback& operator=(const CuePlayback&) = delete;

    // Remembers the position, so that play(-1) goes on from here.
    void stop();

    const std::string& sound() const { return _sound; }
    PlaybackId channel() const { return _channel; }
    std::int64_t currentPosition() const { return _currentPosition; }
    bool isPlaying() const { return _isPlaying; }

protected:
    explicit CuePlayback(std::string cue) : _sound(std::move(cue)) {}
    ~CuePlayback();

    // Starts the clip at position (-1: from where it stopped), loops times;
    // onEnd runs when the playback ends by itself.
    void start(std::int64_t position, int loops, std::function<void()> onEnd);
    // The playback ended by itself: the channel is gone and the next play starts at 0.
    void ended();

private:
    std::string _sound;
    PlaybackId _channel = kNoPlayback;
    std::int64_t _currentPosition = 0;
    bool _isPlaying = false;
};

}  // namespace vs
