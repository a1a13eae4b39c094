/*
 * Keeps cues in two static maps, one for background and one for one-shot cues, under integer keys
 * that callers use to stop, replay or remove them. Stopping leaves a cue registered, so it can be
 * played again; removing also takes it out of its map. Each one-shot cue made here carries an end
 * step around the caller's handler: whether the clip ends by itself or removeSimpleSounds
 * completes it, the cue leaves the map and then the handler runs. Removing a single cue with
 * removeSimpleSound does not run its handler.
 */
#include "client/SoundManager.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "client/BackgroundSound.h"
#include "client/SimpleSound.h"
#include "platform/core/Services.h"

namespace vs {

// Keys are counted up before use, so the first one is 1.
int SoundManager::backgroundSoundIndex = 0;
int SoundManager::simpleSoundIndex = 0;
std::map<int, std::shared_ptr<BackgroundSound>> SoundManager::backgroundSounds;
std::map<int, std::shared_ptr<SimpleSound>> SoundManager::simpleSounds;

// Aborts in release builds too, where an assert would vanish, because callers get a reference and
// cannot test it for null.
AudioBackend& soundAudio() {
    AudioBackend* audio = Services::get().audio;
    if (!audio) {
        std::fprintf(stderr, "SoundManager: no audio backend installed\n");
        std::abort();
    }
    return *audio;
}

namespace {

// Handlers may start and remove cues while a sweep runs: walk a snapshot of the
// cues and skip those that left the register meanwhile.
template <class Sound>
std::vector<std::pair<int, std::shared_ptr<Sound>>> snapshot(
    const std::map<int, std::shared_ptr<Sound>>& sounds) {
    return {sounds.begin(), sounds.end()};
}

// An unknown key gives nullptr, which turns stop, play and remove on a stale key into no-ops.
template <class Sound>
std::shared_ptr<Sound> lookup(const std::map<int, std::shared_ptr<Sound>>& sounds, int key) {
    auto it = sounds.find(key);
    return it == sounds.end() ? nullptr : it->second;
}

// Compares the pointer as well as the key: after reset the keys start again at 1, so an old key
// may name a different cue.
template <class Sound>
bool stillRegistered(const std::map<int, std::shared_ptr<Sound>>& sounds, int key,
                     const std::shared_ptr<Sound>& s) {
    auto it = sounds.find(key);
    return it != sounds.end() && it->second == s;
}

}  // namespace

int SoundManager::initBackgroundSound(const std::string& cue, std::int64_t start) {
    const int key = ++backgroundSoundIndex;
    backgroundSounds[key] = BackgroundSound::create(cue, start);
    return key;
}

int SoundManager::initSimpleSound(const std::string& cue, std::int64_t start,
                                  SoundCompleteHandler onComplete) {
    const int key = ++simpleSoundIndex;
    // Captures the key and not the cue, since a cue owning a handler that owns the cue would never
    // be freed.
    auto endStep = [key, onComplete = std::move(onComplete)](const SoundEvent* event) {
        // Leaves the register first, so a handler that calls removeSimpleSounds does not complete
        // this cue a second time.
        removeSimpleSound(key);
        if (onComplete) onComplete(event);
    };
    // Registered before it plays, so that its end always finds it.
    auto s = std::make_shared<SimpleSound>(cue, std::move(endStep));
    simpleSounds[key] = s;
    s->play(start);
    return key;
}

void SoundManager::removeBackgroundSound(int key) {
    auto s = lookup(backgroundSounds, key);
    if (!s) return;
    // The local s keeps the cue alive for the stop after the map has let go of it.
    backgroundSounds.erase(key);
    s->stop();
}

void SoundManager::removeSimpleSound(int key) {
    auto s = lookup(simpleSounds, key);
    if (!s) return;
    simpleSounds.erase(key);
    s->stop();
}

void SoundManager::removeBackgroundSounds() {
    for (auto& [key, s] : snapshot(backgroundSounds)) {
        if (stillRegistered(backgroundSounds, key, s)) removeBackgroundSound(key);
    }
}

void SoundManager::removeSimpleSounds() {
    // A cue that a completion handler starts during the sweep is not in the
    // snapshot and keeps playing: that is how a chained cue follows a ring.
    for (auto& [key, s] : snapshot(simpleSounds)) {
        // complete runs the end step with a null event, and it is that step which erases the
        // entry.
        if (stillRegistered(simpleSounds, key, s)) s->complete();
    }
}

void SoundManager::removeAllSounds() {
    // Background cues go first, so a background cue that a completion handler starts during the
    // second sweep keeps playing.
    removeBackgroundSounds();
    removeSimpleSounds();
}

void SoundManager::stopBackgroundSound(int key) {
    if (auto s = lookup(backgroundSounds, key)) s->stop();
}

void SoundManager::stopSimpleSound(int key) {
    if (auto s = lookup(simpleSounds, key)) s->stop();
}

void SoundManager::stopBackgroundSounds() {
    for (auto& [key, s] : snapshot(backgroundSounds)) s->stop();
}

void SoundManager::stopSimpleSounds() {
    for (auto& [key, s] : snapshot(simpleSounds)) s->stop();
}

void SoundManager::stopAllSounds() {
    stopBackgroundSounds();
    stopSimpleSounds();
}

void SoundManager::playBackgroundSound(int key, std::int64_t position) {
    if (auto s = lookup(backgroundSounds, key)) s->play(position);
}

void SoundManager::playSimpleSound(int key, std::int64_t position) {
    if (auto s = lookup(simpleSounds, key)) s->play(position);
}

void SoundManager::playBackgroundSounds() {
    for (auto& [key, s] : snapshot(backgroundSounds)) {
        if (stillRegistered(backgroundSounds, key, s)) s->play();
    }
}

void SoundManager::playSimpleSounds() {
    for (auto& [key, s] : snapshot(simpleSounds)) {
        if (stillRegistered(simpleSounds, key, s)) s->play();
    }
}

void SoundManager::playAllSounds() {
    playBackgroundSounds();
    playSimpleSounds();
}

void SoundManager::reset() {
    // Drop every cue without running completion handlers; destroying a cue
    // stops its playback when an audio backend is still there.
    auto background = std::move(backgroundSounds);
    auto simple = std::move(simpleSounds);
    // A moved-from map is valid but not guaranteed to be empty, hence the explicit clear.
    backgroundSounds.clear();
    simpleSounds.clear();
    if (Services::installed() && Services::get().audio) {
        for (auto& [k, s] : background) s->stop();
        for (auto& [k, s] : simple) s->stop();
    }
    background.clear();
    simple.clear();
    backgroundSoundIndex = 0;
    simpleSoundIndex = 0;
}

}  // namespace vs
