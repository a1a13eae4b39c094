#pragma once
// A one-shot cue: plays its clip once; when the playback ends by itself the end
// operation runs with the end event.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "client/CuePlayback.h"
#include "client/SoundManager.h"

namespace vs {

class SimpleSound : public CuePlayback, public std::enable_shared_from_this<SimpleSound> {
public:
    // Made through create(), which starts it at start milliseconds.
    static std::shared_ptr<SimpleSound> create(const std::string& cue, std::int64_t start = 0,
                                               SoundCompleteHandler onSoundComplete = nullptr);
    SimpleSound(std::string cue, SoundCompleteHandler onSoundComplete);

    // position -1: from where it stopped.
    void play(std::int64_t position = -1);
    // stop(): a stopped playback never ends by itself, so the end operation does not run.
    // Runs the end step as if the playback had ended, with no event.
    void complete();

    SoundCompleteHandler onSoundComplete;

private:
    void onPlaybackEnd();
};

}  // namespace vs
