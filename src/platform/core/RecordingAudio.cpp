/*
 * Imitates playback with one loop timer per sound and no audio output. play() works out the total
 * length, writes a Play entry and arms the timer; the playback then stays in the live map until
 * finish() or stop() removes it, each adding its own kind of entry. Only an end by timer calls the
 * onEnd handler, a stop drops it. The event loop must outlive this object, since the destructor
 * cancels the remaining timers through it.
 */
#include "platform/core/RecordingAudio.h"

#include <algorithm>
#include <utility>

#include "platform/core/Services.h"

namespace vs {

RecordingAudio::RecordingAudio(EventLoop& loop,
                               std::function<std::int64_t(const std::string&)> lengthOfCue)
    : loop_(loop), lengthOf_(std::move(lengthOfCue)) {}

RecordingAudio::RecordingAudio(EventLoop& loop, std::map<std::string, std::int64_t> lengths)
    : RecordingAudio(loop, [table = std::move(lengths)](const std::string& cue) -> std::int64_t {
          auto it = table.find(cue);
          return it == table.end() ? 0 : it->second;
      }) {}

RecordingAudio::~RecordingAudio() {
    // The timer callbacks hold a bare pointer to this object, so none may stay armed.
    for (auto& [id, p] : live_) loop_.cancel(p.timer);
}

PlaybackId RecordingAudio::play(const std::string& cue, std::int64_t startMs, int repeats,
                                std::function<void()> onEnd) {
    const PlaybackId id = ++nextId_;
    const std::int64_t length = std::max<std::int64_t>(0, lengthOf_(cue));
    const std::int64_t start = std::clamp<std::int64_t>(startMs, 0, length);
    // Zero or negative repeats still give one pass. A 1000 ms clip started at 300 with 3 repeats
    // lasts 700 + 2 * 1000 = 2700 ms in all.
    const int passes = std::max(1, repeats);
    // An unknown cue still gets an id and a timer of 0 ms, so its onEnd comes from the loop like
    // any other.
    if (length == 0) devLog().warning("RecordingAudio", "unknown sound cue " + cue);
    // The first pass plays from start to the clip's end, every later pass whole.
    const std::int64_t total = (length - start) + static_cast<std::int64_t>(passes - 1) * length;
    entries_.push_back({Action::Play, id, cue, start, passes, loop_.nowMs(), length > 0});
    Live p{cue, start, passes, loop_.nowMs(), length, kNoTimer, std::move(onEnd)};
    p.timer = loop_.setTimeout(total, [this, id] { finish(id); });
    live_.emplace(id, std::move(p));
    return id;
}

void RecordingAudio::finish(PlaybackId id) {
    auto it = live_.find(id);
    if (it == live_.end()) return;
    // The handler may start or stop playbacks: take it out before running it.
    std::function<void()> onEnd = std::move(it->second.onEnd);
    entries_.push_back({Action::End, id, it->second.cue, it->second.startMs, it->second.repeats,
                        loop_.nowMs(), it->second.lengthMs > 0});
    // Erased before the handler runs, so inside it isLive() is already false for this id and a
    // stop() of it does nothing.
    live_.erase(it);
    if (onEnd) onEnd();
}

void RecordingAudio::stop(PlaybackId id) {
    auto it = live_.find(id);
    // An id that has already ended is ignored, so a playback gets a Stop or an End entry, not
    // both.
    if (it == live_.end()) return;
    loop_.cancel(it->second.timer);
    entries_.push_back({Action::Stop, id, it->second.cue, it->second.startMs, it->second.repeats,
                        loop_.nowMs(), it->second.lengthMs > 0});
    live_.erase(it);
}

std::int64_t RecordingAudio::positionMs(PlaybackId id) const {
    auto it = live_.find(id);
    // The length test also keeps the modulo below from dividing by zero.
    if (it == live_.end() || it->second.lengthMs <= 0) return 0;
    const Live& p = it->second;
    // Wraps at the end of each pass: a 1000 ms clip started at 300 stands at 100 after 800 ms.
    return (p.startMs + (loop_.nowMs() - p.startedAt)) % p.lengthMs;
}

std::int64_t RecordingAudio::durationMs(const std::string& cue) const {
    return std::max<std::int64_t>(0, lengthOf_(cue));
}

std::vector<RecordingAudio::Entry> RecordingAudio::entries(Action action,
                                                           const std::string& cue) const {
    std::vector<Entry> out;
    for (const auto& e : entries_) {
        if (e.action == action && (cue.empty() || e.cue == cue)) out.push_back(e);
    }
    return out;
}

std::vector<std::string> RecordingAudio::playingCues() const {
    std::vector<std::string> out;
    for (const auto& [id, p] : live_) out.push_back(p.cue);  // ids grow with every start
    return out;
}

bool RecordingAudio::isPlaying(const std::string& cue) const {
    return std::any_of(live_.begin(), live_.end(), [&](const auto& kv) { return kv.second.cue == cue; });
}

}  // namespace vs
