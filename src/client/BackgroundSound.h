#pragma once
// A looping cue: it repeats its clip maxLoop times, then starts again from 0,
// so it sounds until it is stopped or removed.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/AudioBackend.h"

namespace vs {

class BackgroundSound : public std::enable_shared_from_this<BackgroundSound> {
public:
    static constexpr int maxLoop = 1000;

    // Made through create(), which starts it at start milliseconds.
    static std::shared_ptr<BackgroundSound> create(const std::string& cue, std::int64_t start = 0);
    explicit BackgroundSound(std::string cue);
    ~BackgroundSound();
    BackgroundSound(const BackgroundSound&) = delete;
    BackgroundSound& operator=(const BackgroundSound&) = delete;

    // position -1: from where it stopped.
    void play(std::int64_t position = -1);
    void stop();

    const std::string& sound() const { return _sound; }
    PlaybackId channel() const { return _channel; }
    std::int64_t currentPosition() const { return _currentPosition; }
    bool isPlaying() const { return _isPlaying; }

private:
    void onPlaybackEnd();

    std::string _sound;
    PlaybackId _channel = kNoPlayback;
    std::int64_t _currentPosition = 0;
    bool _isPlaying = false;
};

}  // namespace vs
