#pragma once
// The shared register of playing sound cues: looping background cues and
// one-shot cues, silenced together when a page changes state.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/AudioBackend.h"

namespace vs {

class BackgroundSound;
class SimpleSound;

// The end event of a one-shot cue; absent (nullptr) when removeSimpleSounds ran the end step.
struct SoundEvent {
    std::string cue;
};
using SoundCompleteHandler = std::function<void(const SoundEvent*)>;

// The audio backend that playing cues use: the installed services' one (asserted).
AudioBackend& soundAudio();

class SoundManager {
public:
    // cue: the cue's class name, e.g. "SoundWin1"
    static int initBackgroundSound(const std::string& cue, std::int64_t start = 0);
    static int initSimpleSound(const std::string& cue, std::int64_t start = 0,
                               SoundCompleteHandler onComplete = nullptr);
    static void removeBackgroundSound(int key);
    static void removeSimpleSound(int key);
    static void removeBackgroundSounds();
    static void removeSimpleSounds();
    static void removeAllSounds();
    static void stopBackgroundSound(int key);
    static void stopSimpleSound(int key);
    static void stopBackgroundSounds();
    static void stopSimpleSounds();
    static void stopAllSounds();
    static void playBackgroundSound(int key, std::int64_t position = -1);
    static void playSimpleSound(int key, std::int64_t position = -1);
    static void playBackgroundSounds();
    static void playSimpleSounds();
    static void playAllSounds();

    static int backgroundSoundIndex;
    static int simpleSoundIndex;
    static std::map<int, std::shared_ptr<BackgroundSound>> backgroundSounds;
    static std::map<int, std::shared_ptr<SimpleSound>> simpleSounds;
    // Forgets every cue and restarts the keys (test isolation).
    static void reset();
};

}  // namespace vs
