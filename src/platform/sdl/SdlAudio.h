#pragma once
// Sound cue playback on SDL2_mixer. Each cue's clip is <dir>/<cue>.wav, loaded
// on first use. Without any usable audio device the backend stays silent but
// still ends playbacks after their clip's length, so the game keeps its pace.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AudioBackend.h"
#include "platform/core/EventLoop.h"
#include "platform/os/AssetDir.h"

struct Mix_Chunk;

namespace vs {

class SdlAudio : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    // soundDir: the carried clips, the data folder's own when not given.
    explicit SdlAudio(EventLoop& loop, std::string soundDir = soundFolder());
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    PlaybackId play(const std::string& cue, std::int64_t startMs, int repeats,
                    std::function<void()> onEnd) override;
    void stop(PlaybackId id) override;
    std::int64_t positionMs(PlaybackId id) const override;
    std::int64_t durationMs(const std::string& cue) const override;
    // The mixer's master volume: every channel, running or to come.
    void setMuted(bool muted) override;
    bool muted() const override { return muted_; }

    // False when no device (not even SDL's dummy driver) could be opened.
    bool hasDevice() const { return open_; }
    // The SDL audio driver in use ("alsa", "pulseaudio", "dummy"), empty when silent.
    std::string driverName() const;

private:
    struct Clip {
        Mix_Chunk* chunk = nullptr;  // null when silent or not loadable
        std::int64_t frames = 0;     // sample frames of one pass
        std::int64_t lengthMs = 0;   // 0: not carried
    };
    struct Playback {
        std::string cue;
        int channel = -1;             // -1: no mixer channel (silent or failed)
        std::unique_ptr<Mix_Chunk> tail;  // view of the first pass when it starts late
        int passesAfterTail = 0;      // whole passes still to play after the tail
        std::int64_t startMs = 0;
        std::uint32_t startedTicks = 0;
        std::int64_t lengthMs = 0;
        TimerId timer = kNoTimer;     // end timer while silent
        bool stopped = false;
        std::function<void()> onEnd;
    };

    bool openDevice();
    const Clip& clip(const std::string& cue) const;
    int freeChannel();
    void channelDone(int channel);
    void finish(PlaybackId id);
    void postFinish(PlaybackId id);
    void log(const std::string& text) const;
    static void onChannelFinished(int channel);

    EventLoop& loop_;
    std::string dir_;
    bool open_ = false;
    bool ownsSubsystem_ = false;  // this backend started SDL's audio subsystem
    int frequency_ = 0;
    int frameBytes_ = 0;
    mutable std::map<std::string, Clip> clips_;
    std::map<PlaybackId, Playback> playbacks_;
    std::vector<PlaybackId> channelOwner_;  // a channel is ours until its end is handled
    PlaybackId nextId_ = 0;
    std::uint64_t generation_ = 0;
    bool muted_ = false;
};

}  // namespace vs
