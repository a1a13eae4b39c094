/*
 * Lists the shared cues with their clip lengths and searches them together with the cues of the
 * listed games. The shared, win and ring lists are each built once and kept, while the games'
 * lists are read from the catalog on each walk. All searching goes through eachCue: allSoundCues
 * uses it to copy every cue, and findSoundCue, which soundCueLengthMs builds on, stops it at the
 * first match.
 */
#include "client/SoundCues.h"

#include <algorithm>

#include "client/GameCatalog.h"

namespace vs {

namespace {

std::vector<CueInfo> buildShared() {
    std::vector<CueInfo> cues = {
        loopCue("SoundReeling", 1000),
        oneShotCue("SoundStopSpin", 150),
        loopCue("SoundWait", 2000),
        oneShotCue("SoundBet", 120),
        oneShotCue("SoundAutoStart", 400),
        oneShotCue("SoundAutoStop", 400),
        oneShotCue("SoundInfo", 300),
    };
    // winCues and ringCues return a reference to one static vector each, so begin and end belong
    // to the same container.
    cues.insert(cues.end(), winCues().begin(), winCues().end());
    cues.insert(cues.end(), ringCues().begin(), ringCues().end());
    cues.push_back(loopCue("SoundTakeSlow", 400));
    cues.push_back(loopCue("SoundTakeFast", 200));
    cues.push_back(oneShotCue("SoundShowGamble", 600));
    // Looped in the in-game gamble and dealt every 125 ms on the card page.
    cues.push_back(loopCue("SoundChangeCard", 250));
    // Gives SoundGambleWin1 to SoundGambleWin5, lasting 600, 700, 800, 900 and 1000 ms.
    addNumberedCues(cues, "SoundGambleWin", 5, 600, 100);
    cues.push_back(loopCue("SoundDrumroll", 1000));
    // Every game's big-win moment: a fanfare over the count-up of the amount.
    cues.push_back(oneShotCue("SoundBigWin", 3200));
    return cues;
}

// visit returns true to stop the walk, and the cue it stopped at is the result; nullptr means the
// walk ran out. Shared cues come first, so one of them hides a game's cue of the same name.
template <class Visit>
const CueInfo* eachCue(Visit visit) {
    for (const CueInfo& c : sharedSoundCues())
        if (visit(c)) return &c;
    for (const GameListing& g : GameCatalog::games())
        for (const CueInfo& c : g.cues)
            if (visit(c)) return &c;
    return nullptr;
}

}  // namespace

CueInfo oneShotCue(std::string name, std::int64_t lengthMs, int tonic) {
    return {std::move(name), lengthMs, CueKind::OneShot, false, tonic};
}

CueInfo loopCue(std::string name, std::int64_t lengthMs, int tonic) {
    return {std::move(name), lengthMs, CueKind::Loop, false, tonic};
}

CueInfo presentationCue(std::string name, std::int64_t lengthMs) {
    return {std::move(name), lengthMs, CueKind::OneShot, true};
}

// Numbered cues rise in length a little with their number, like their pitch.
void addNumberedCues(std::vector<CueInfo>& cues, const std::string& stem, int count, std::int64_t firstMs,
                     std::int64_t stepMs, int tonic) {
    // Numbers start at 1 but the first cue lasts exactly firstMs, hence i - 1; a count of 0 adds
    // nothing.
    for (int i = 1; i <= count; ++i) cues.push_back(oneShotCue(stem + std::to_string(i), firstMs + (i - 1) * stepMs, tonic));
}

const std::vector<CueInfo>& sharedSoundCues() {
    static const std::vector<CueInfo> cues = buildShared();
    return cues;
}

// The win presentation waits exactly this long on each before showing the next win.
const std::vector<CueInfo>& winCues() {
    static const std::vector<CueInfo> cues = {
        presentationCue("SoundWin0", 579),
        presentationCue("SoundWin1", 743),
        presentationCue("SoundWin2", 1718),
        presentationCue("SoundWin3", 4330),
    };
    return cues;
}

const std::vector<CueInfo>& ringCues() {
    static const std::vector<CueInfo> cues = {
        presentationCue("SoundRing0", 1136),
        presentationCue("SoundRing1", 2591),
        presentationCue("SoundRing2", 3569),
    };
    return cues;
}

std::vector<CueInfo> allSoundCues() {
    std::vector<CueInfo> all;
    eachCue([&all](const CueInfo& c) {
        all.push_back(c);
        // Never stops the walk, so every cue is copied.
        return false;
    });
    return all;
}

const CueInfo* findSoundCue(const std::string& name) {
    return eachCue([&name](const CueInfo& c) { return c.name == name; });
}

std::int64_t soundCueLengthMs(const std::string& name) {
    const CueInfo* c = findSoundCue(name);
    return c ? c->lengthMs : 0;
}

}  // namespace vs
