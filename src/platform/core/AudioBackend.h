#pragma once
// Playback of carried sound clips found by cue name ("SoundWin1").

#include <cstdint>
#include <functional>
#include <string>

namespace vs {

using PlaybackId = std::uint64_t;  // 0 is never a live playback
constexpr PlaybackId kNoPlayback = 0;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts cue at startMs, playing it `repeats` times in all (1 = once).
    // onEnd runs on the loop thread when the playback ends by itself (never after stop).
    // An unknown cue is logged and gives a playback that ends at once.
    virtual PlaybackId play(const std::string& cue, std::int64_t startMs, int repeats,
                            std::function<void()> onEnd) = 0;
    virtual void stop(PlaybackId id) = 0;
    // Position inside the clip in milliseconds (0 for an unknown or ended playback).
    virtual std::int64_t positionMs(PlaybackId id) const = 0;
    // Length of one pass of the cue's clip in milliseconds (0 when unknown).
    virtual std::int64_t durationMs(const std::string& cue) const = 0;
    // Silences every playback, running or to come, without changing what
    // plays: playbacks start, end and report their position as they would.
    virtual void setMuted(bool muted) = 0;
    virtual bool muted() const = 0;
};

}  // namespace vs
