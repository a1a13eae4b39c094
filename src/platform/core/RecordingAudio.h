#pragma once
// An audio backend that plays nothing and writes down every call. Playbacks end
// on the event loop after exactly their length of loop time, so on a virtual
// clock the completion of every cue falls on a known millisecond.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/AudioBackend.h"
#include "platform/core/EventLoop.h"

namespace vs {

class RecordingAudio : public AudioBackend {
public:
    // lengthOfCue: one pass of a cue's clip in ms, 0 for a cue that is not carried.
    RecordingAudio(EventLoop& loop, std::function<std::int64_t(const std::string&)> lengthOfCue);
    // Lengths from a name -> ms table (the cue catalogue).
    RecordingAudio(EventLoop& loop, std::map<std::string, std::int64_t> lengths);
    ~RecordingAudio() override;

    PlaybackId play(const std::string& cue, std::int64_t startMs, int repeats,
                    std::function<void()> onEnd) override;
    void stop(PlaybackId id) override;
    std::int64_t positionMs(PlaybackId id) const override;
    std::int64_t durationMs(const std::string& cue) const override;
    // Kept apart from the entries: muting changes nothing that plays.
    void setMuted(bool muted) override { muted_ = muted; }
    bool muted() const override { return muted_; }

    enum class Action { Play, Stop, End };
    struct Entry {
        Action action;
        PlaybackId id;
        std::string cue;
        std::int64_t startMs;  // where the playback began in the clip
        int repeats;
        std::int64_t atMs;     // loop time (nowMs) of the call or the end
        bool known;            // the cue is carried
    };
    const std::vector<Entry>& entries() const { return entries_; }
    // Entries of one action, optionally only those of one cue.
    std::vector<Entry> entries(Action action, const std::string& cue = {}) const;
    // Cues playing now, in the order they were started.
    std::vector<std::string> playingCues() const;
    bool isPlaying(const std::string& cue) const;
    bool isLive(PlaybackId id) const { return live_.contains(id); }
    void clearEntries() { entries_.clear(); }

private:
    struct Live {
        std::string cue;
        std::int64_t startMs;
        int repeats;
        std::int64_t startedAt;
        std::int64_t lengthMs;
        TimerId timer;
        std::function<void()> onEnd;
    };
    void finish(PlaybackId id);

    EventLoop& loop_;
    std::function<std::int64_t(const std::string&)> lengthOf_;
    PlaybackId nextId_ = 0;
    std::map<PlaybackId, Live> live_;
    std::vector<Entry> entries_;
    bool muted_ = false;
};

}  // namespace vs
