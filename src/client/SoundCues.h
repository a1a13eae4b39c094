#pragma once
// The catalogue of every carried sound cue: its name and the length of its clip.
// Presentation cues last exactly what the games' cue tables say, because the
// win presentation paces itself by those numbers. The cues every page shares
// are listed here; each game brings its own through the game catalog.

#include <cstdint>
#include <string>
#include <vector>

namespace vs {

enum class CueKind {
    OneShot,  // played once, a whole clip
    Loop,     // played as a background cue: the clip must repeat without a seam
};

struct CueInfo {
    std::string name;       // "SoundWin1"
    std::int64_t lengthMs;  // one pass of the clip
    CueKind kind;
    bool tableLength = false;  // the length is fixed by the games' presentation tables
    int tonic = 60;            // the key its clip is written in, as a MIDI note (60 is C)
};

CueInfo oneShotCue(std::string name, std::int64_t lengthMs, int tonic = 60);
CueInfo loopCue(std::string name, std::int64_t lengthMs, int tonic = 60);
// A presentation cue: one-shot, its length the one the cue tables wait.
CueInfo presentationCue(std::string name, std::int64_t lengthMs);
// stem1 .. stem<count>, one-shot, each stepMs longer than the one before.
void addNumberedCues(std::vector<CueInfo>& cues, const std::string& stem, int count, std::int64_t firstMs,
                     std::int64_t stepMs, int tonic = 60);

// The cues of every page, the presentation cues among them.
const std::vector<CueInfo>& sharedSoundCues();
// The win cues (SoundWin0 .. SoundWin3) and the ring cues before a big win
// (SoundRing0 .. SoundRing2) that every game's presentation table names.
const std::vector<CueInfo>& winCues();
const std::vector<CueInfo>& ringCues();

// Every cue: the shared ones first, then each listed game's own.
std::vector<CueInfo> allSoundCues();
// nullptr for a name that is not carried.
const CueInfo* findSoundCue(const std::string& name);
// 0 for a name that is not carried. Audio backends that time playbacks
// without reading clips look lengths up here as cues start, so that the
// cues of games listed after the backend was built count too.
std::int64_t soundCueLengthMs(const std::string& name);

}  // namespace vs
