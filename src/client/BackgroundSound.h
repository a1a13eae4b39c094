#pragma once
// A looping cue: it repeats its clip maxLoop times, then starts again from 0,
// so it sounds until it is stopped or removed.

#include <cstdint>
#include <memory>
#include <string>

#include "client/CuePlayback.h"

namespace vs {

class BackgroundSound : public CuePlayback, public std::enable_shared_from_this<BackgroundSound> {
public:
    static constexpr int maxLoop = 1000;

    // Made through create(), which starts it at start milliseconds.
    static std::shared_ptr<BackgroundSound> create(const std::string& cue, std::int64_t start = 0);
    explicit BackgroundSound(std::string cue);

    // position -1: from where it stopped.
    void play(std::int64_t position = -1);

private:
    void onPlaybackEnd();
};

}  // namespace vs
