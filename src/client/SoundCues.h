#pragma once
// The catalogue of every carried sound cue: its name and the length of its clip.
// Presentation cues last exactly what the games' cue tables say, because the
// win presentation paces itself by those numbers.

#include <cstdint>
#include <map>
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
};

// Every cue, shared ones first, then each game's own.
std::vector<CueInfo> allSoundCues();
// nullptr for a name that is not carried.
const CueInfo* findSoundCue(const std::string& name);
// 0 for a name that is not carried.
std::int64_t soundCueLengthMs(const std::string& name);
// Name -> length, for audio backends that time playbacks without reading clips.
std::map<std::string, std::int64_t> soundCueLengths();

}  // namespace vs
