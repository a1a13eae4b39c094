#include "platform/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstring>
#include <fstream>

#include "platform/core/Services.h"

namespace vs {

namespace {

// ALSA prints every failed probe of a missing sound card straight to stderr.
// SDL loads the library by this name, so the handler set here is the one its
// ALSA driver reaches; the failure itself still comes back through SDL_GetError.
// The browser plays through Web Audio: there is no ALSA to quieten.
#ifndef __EMSCRIPTEN__
void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietAlsaChatter() {
#ifndef __EMSCRIPTEN__
    static const bool done = [] {
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        void* lib = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);  // kept open for the run
        if (!lib) return true;
        if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(lib, "snd_lib_error_set_handler")))
            set(&ignoreAlsaError);
        return true;
    }();
    (void)done;
#endif
}

// Mix_ChannelFinished takes a plain function: it reaches the backend through
// these. The loop pointer is read on the audio thread, the instance only on
// the loop thread.
std::atomic<EventLoop*> g_finishedLoop{nullptr};
SdlAudio* g_instance = nullptr;
// Notices posted for a backend that is gone must not reach its successor.
std::atomic<std::uint64_t> g_generation{0};

// Cue names become file names: only plain names are looked up.
bool plainName(const std::string& cue) {
    return !cue.empty() && std::all_of(cue.begin(), cue.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '_';
    });
}

std::int64_t framesToMs(std::int64_t frames, int rate) {
    return rate > 0 ? static_cast<std::int64_t>(std::llround(frames * 1000.0 / rate)) : 0;
}

// Frames of a PCM WAV file from its header, for timing cues without a device.
bool readWavFrames(const std::string& path, std::int64_t& frames, int& rate) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0) {
        return false;
    }
    int blockAlign = 0;
    rate = 0;
    for (;;) {
        unsigned char head[8];
        if (!in.read(reinterpret_cast<char*>(head), 8)) return false;
        const std::uint32_t size = head[4] | (head[5] << 8) | (head[6] << 16) | (std::uint32_t(head[7]) << 24);
        if (std::memcmp(head, "fmt ", 4) == 0) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return false;
            rate = static_cast<int>(fmt[4] | (fmt[5] << 8) | (fmt[6] << 16) | (std::uint32_t(fmt[7]) << 24));
            blockAlign = fmt[12] | (fmt[13] << 8);
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (std::memcmp(head, "data", 4) == 0) {
            if (blockAlign <= 0 || rate <= 0) return false;
            frames = size / blockAlign;
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
}

}  // namespace

SdlAudio::SdlAudio(EventLoop& loop, std::string soundDir) : loop_(loop), dir_(std::move(soundDir)) {
    generation_ = ++g_generation;
    g_instance = this;
    open_ = openDevice();
    if (open_) {
        Mix_AllocateChannels(kChannels);
        channelOwner_.assign(kChannels, kNoPlayback);
        g_finishedLoop.store(&loop_);
        Mix_ChannelFinished(&SdlAudio::onChannelFinished);
    }
}

SdlAudio::~SdlAudio() {
    if (open_) {
        Mix_ChannelFinished(nullptr);
        g_finishedLoop.store(nullptr);
        Mix_HaltChannel(-1);
        // The master volume belongs to the mixer, which a later backend opens again.
        if (muted_) Mix_MasterVolume(MIX_MAX_VOLUME);
    }
    for (auto& [id, p] : playbacks_) loop_.cancel(p.timer);
    playbacks_.clear();
    for (auto& [name, c] : clips_) {
        if (c.chunk) Mix_FreeChunk(c.chunk);
    }
    clips_.clear();
    if (open_) Mix_CloseAudio();
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (g_instance == this) g_instance = nullptr;
}

void SdlAudio::setMuted(bool muted) {
    muted_ = muted;
    if (open_) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

bool SdlAudio::openDevice() {
    quietAlsaChatter();
    auto tryOpen = [this] {
        if (!SDL_WasInit(SDL_INIT_AUDIO)) {
            if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
            ownsSubsystem_ = true;
        }
        return Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
    };
    if (!tryOpen()) {
        // A machine without a sound card: SDL's dummy driver consumes the mix in
        // real time, so playbacks still end when their clips do.
        log(std::string("no audio device (") + SDL_GetError() + "), using the dummy driver");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ownsSubsystem_ = false;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        if (!tryOpen()) {
            log(std::string("audio unavailable, cues stay silent: ") + SDL_GetError());
            return false;
        }
    }
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency_, &format, &channels);
    frameBytes_ = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return frequency_ > 0 && frameBytes_ > 0;
}

std::string SdlAudio::driverName() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void SdlAudio::log(const std::string& text) const { devLog().warning("SdlAudio", text); }

const SdlAudio::Clip& SdlAudio::clip(const std::string& cue) const {
    auto it = clips_.find(cue);
    if (it != clips_.end()) return it->second;
    Clip c;
    const std::string path = dir_ + "/" + cue + ".wav";
    if (!plainName(cue)) {
        log("not a cue name: " + cue);
    } else if (open_) {
        c.chunk = Mix_LoadWAV(path.c_str());
        if (c.chunk) {
            c.frames = c.chunk->alen / frameBytes_;
            c.lengthMs = framesToMs(c.frames, frequency_);
        } else {
            log("cannot load " + path + ": " + SDL_GetError());
        }
    } else {
        int rate = 0;
        if (readWavFrames(path, c.frames, rate)) {
            c.lengthMs = framesToMs(c.frames, rate);
        } else {
            log("cannot read " + path);
        }
    }
    return clips_.emplace(cue, c).first->second;
}

std::int64_t SdlAudio::durationMs(const std::string& cue) const { return clip(cue).lengthMs; }

int SdlAudio::freeChannel() {
    for (int i = 0; i < static_cast<int>(channelOwner_.size()); ++i) {
        if (channelOwner_[i] == kNoPlayback && !Mix_Playing(i)) return i;
    }
    // Every channel busy: grow rather than cut a cue short.
    const int first = static_cast<int>(channelOwner_.size());
    Mix_AllocateChannels(first + kChannels);
    channelOwner_.resize(first + kChannels, kNoPlayback);
    return first;
}

PlaybackId SdlAudio::play(const std::string& cue, std::int64_t startMs, int repeats,
                          std::function<void()> onEnd) {
    const PlaybackId id = ++nextId_;
    const Clip& c = clip(cue);
    Playback p;
    p.cue = cue;
    p.lengthMs = c.lengthMs;
    p.onEnd = std::move(onEnd);
    p.startMs = std::clamp<std::int64_t>(startMs, 0, c.lengthMs);
    p.startedTicks = SDL_GetTicks();
    const int passes = std::max(1, repeats);

    if (!c.chunk) {
        // Silent: the end still comes after the clip's length (at once when unknown).
        const std::int64_t total = (c.lengthMs - p.startMs) + std::int64_t(passes - 1) * c.lengthMs;
        if (total > 0) {
            p.timer = loop_.setTimeout(total, [this, id] { finish(id); });
        } else {
            postFinish(id);
        }
        playbacks_.emplace(id, std::move(p));
        return id;
    }

    const int channel = freeChannel();
    std::int64_t startFrame = static_cast<std::int64_t>(std::llround(p.startMs * frequency_ / 1000.0));
    startFrame = std::min(startFrame, c.frames);
    int played = -1;
    if (startFrame == 0) {
        played = Mix_PlayChannel(channel, c.chunk, passes - 1);
    } else if (startFrame < c.frames) {
        // The first pass starts late: play a view of the clip's tail, then the
        // remaining whole passes from the start of the clip.
        p.tail = std::make_unique<Mix_Chunk>();
        p.tail->allocated = 0;
        p.tail->abuf = c.chunk->abuf + startFrame * frameBytes_;
        p.tail->alen = static_cast<Uint32>((c.frames - startFrame) * frameBytes_);
        p.tail->volume = c.chunk->volume;
        p.passesAfterTail = passes - 1;
        played = Mix_PlayChannel(channel, p.tail.get(), 0);
    } else if (passes > 1) {
        p.startMs = 0;
        played = Mix_PlayChannel(channel, c.chunk, passes - 2);
    }
    if (played < 0) {
        // Nothing to hear (started at the very end, or the mixer refused): end now.
        if (startFrame < c.frames) log("cannot play " + cue + ": " + Mix_GetError());
        p.tail.reset();
        playbacks_.emplace(id, std::move(p));
        postFinish(id);
        return id;
    }
    p.channel = channel;
    channelOwner_[channel] = id;
    playbacks_.emplace(id, std::move(p));
    return id;
}

void SdlAudio::stop(PlaybackId id) {
    auto it = playbacks_.find(id);
    if (it == playbacks_.end() || it->second.stopped) return;
    Playback& p = it->second;
    p.stopped = true;
    p.onEnd = nullptr;
    if (p.channel >= 0) {
        // The channel stays ours until its finished notice arrives, since the
        // mixer may still be reading the tail view.
        Mix_HaltChannel(p.channel);
    } else {
        loop_.cancel(p.timer);
        playbacks_.erase(it);
    }
}

std::int64_t SdlAudio::positionMs(PlaybackId id) const {
    auto it = playbacks_.find(id);
    if (it == playbacks_.end() || it->second.stopped || it->second.lengthMs <= 0) return 0;
    const Playback& p = it->second;
    const std::int64_t elapsed = static_cast<std::int64_t>(SDL_GetTicks() - p.startedTicks);
    return (p.startMs + elapsed) % p.lengthMs;
}

void SdlAudio::onChannelFinished(int channel) {
    // Audio thread (or inside Mix_HaltChannel): only hand the notice to the loop.
    if (EventLoop* loop = g_finishedLoop.load()) {
        loop->post([channel, generation = g_generation.load()] {
            if (g_instance && g_instance->generation_ == generation) g_instance->channelDone(channel);
        });
    }
}

void SdlAudio::channelDone(int channel) {
    if (channel < 0 || channel >= static_cast<int>(channelOwner_.size())) return;
    const PlaybackId id = channelOwner_[channel];
    if (id == kNoPlayback) return;
    auto it = playbacks_.find(id);
    if (it == playbacks_.end()) {
        channelOwner_[channel] = kNoPlayback;
        return;
    }
    Playback& p = it->second;
    if (!p.stopped && p.passesAfterTail > 0) {
        const Clip& c = clip(p.cue);
        const int loops = p.passesAfterTail - 1;
        p.passesAfterTail = 0;
        if (Mix_PlayChannel(channel, c.chunk, loops) >= 0) return;
        log("cannot play " + p.cue + ": " + Mix_GetError());
    }
    channelOwner_[channel] = kNoPlayback;
    finish(id);
}

void SdlAudio::postFinish(PlaybackId id) {
    loop_.post([id, generation = generation_] {
        if (g_instance && g_instance->generation_ == generation) g_instance->finish(id);
    });
}

void SdlAudio::finish(PlaybackId id) {
    auto it = playbacks_.find(id);
    if (it == playbacks_.end()) return;
    std::function<void()> onEnd = it->second.stopped ? nullptr : std::move(it->second.onEnd);
    playbacks_.erase(it);
    if (onEnd) onEnd();
}

}  // namespace vs
