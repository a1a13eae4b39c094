#pragma once
// A one-shot cue: plays its clip once; when the playback ends by itself the end
// operation runs with the end event.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/SoundManager.h"
#include "platform/core/AudioBackend.h"

namespace vs {

class SimpleSound : public std::enable_shared_from_this<SimpleSound> {
public:
    // Made through create(), which starts it at start milliseconds.
    static std::shared_ptr<SimpleSound> create(const std::string& cue, std::int64_t start = 0,
                                               SoundCompleteHandler onSoundComplete = nullptr);
    SimpleSound(std::string cue, SoundCompleteHandler onSoundComplete);
    ~SimpleSound();
    SimpleSound(const SimpleSound&) = delete;
    SimpleSound& operator=(const SimpleSound&) = delete;

    // position -1: from where it stopped.
    void play(std::int64_t position = -1);
    // A stopped playback never ends by itself: the end operation does not run.
    void stop();
    // Runs the end step as if the playback had ended, with no event.
    void complete();

    const std::string& sound() const { return _sound; }
    PlaybackId channel() const { return _channel; }
    std::int64_t currentPosition() const { return _currentPosition; }
    bool isPlaying() const { return _isPlaying; }
    SoundCompleteHandler onSoundComplete;

private:
    void onPlaybackEnd();

    std::string _sound;
    PlaybackId _channel = kNoPlayback;
    std::int64_t _currentPosition = 0;
    bool _isPlaying = false;
};

}  // namespace vs
