#include "client/SoundCues.h"

#include <algorithm>

namespace vs {

namespace {

// The presentation tables of all six games agree on these lengths; the win
// presentation waits exactly this long before showing the next win.
const std::vector<CueInfo> kPresentationCues = {
    {"SoundWin0", 579, CueKind::OneShot, true},
    {"SoundWin1", 743, CueKind::OneShot, true},
    {"SoundWin2", 1718, CueKind::OneShot, true},
    {"SoundWin3", 4330, CueKind::OneShot, true},
    {"SoundLMSlot10", 2478, CueKind::OneShot, true},
    {"SoundLMSlot11", 2242, CueKind::OneShot, true},
    {"SoundRing0", 1136, CueKind::OneShot, true},
    {"SoundRing1", 2591, CueKind::OneShot, true},
    {"SoundRing2", 3569, CueKind::OneShot, true},
};

std::vector<CueInfo> buildCatalogue() {
    std::vector<CueInfo> cues;
    auto once = [&](std::string name, std::int64_t ms) {
        cues.push_back({std::move(name), ms, CueKind::OneShot, false});
    };
    auto loop = [&](std::string name, std::int64_t ms) {
        cues.push_back({std::move(name), ms, CueKind::Loop, false});
    };
    // Numbered cues rise in length a little with their number, like their pitch.
    auto numbered = [&](const std::string& stem, int count, std::int64_t firstMs,
                        std::int64_t stepMs) {
        for (int i = 1; i <= count; ++i) once(stem + std::to_string(i), firstMs + (i - 1) * stepMs);
    };

    // Shared cues.
    loop("SoundReeling", 1000);
    once("SoundStopSpin", 150);
    loop("SoundWait", 2000);
    once("SoundBet", 120);
    once("SoundAutoStart", 400);
    once("SoundAutoStop", 400);
    once("SoundInfo", 300);
    for (const auto& c : kPresentationCues) {
        if (c.name.starts_with("SoundWin") || c.name.starts_with("SoundRing")) cues.push_back(c);
    }
    loop("SoundTakeSlow", 400);
    loop("SoundTakeFast", 200);
    once("SoundShowGamble", 600);
    // Looped in the in-game gamble and dealt every 125 ms on the card page.
    loop("SoundChangeCard", 250);
    numbered("SoundGambleWin", 5, 600, 100);
    loop("SoundDrumroll", 1000);

    // Lumarel. Announcement cues end before the game's announcement timers
    // (3100 ms shown, 5700 ms hidden) so the next step starts in silence.
    once("SoundLMBonusStart", 3000);
    once("SoundLMBonusEnd", 4000);
    numbered("SoundLMBonusSlot", 5, 400, 0);
    for (const auto& c : kPresentationCues) {
        if (c.name.starts_with("SoundLMSlot")) cues.push_back(c);
    }

    // Dukarim (timers 5700 ms and 3800 ms).
    once("SoundDKMBonusStart", 3000);
    once("SoundDKMBonusEnd", 3500);
    loop("SoundDKMBonusGame", 4000);
    numbered("SoundDKMBonusSlot", 5, 400, 0);

    // Varento (timers 4700 ms and 9100 ms).
    once("SoundVBonusStart", 4500);
    once("SoundVBonusEnd", 6000);
    once("SoundVBonusSlot", 400);
    once("SoundVBonusSlotLast", 600);

    // Tessaril (timers 5000 ms each; the multiplier reveal moves on after 600 ms).
    once("SoundTSBonusStart", 4000);
    once("SoundTSBonusEnd", 4000);
    once("SoundTSBonusWin", 600);
    numbered("SoundTSBonusSlot", 3, 400, 0);
    once("SoundTSBonus", 2000);
    return cues;
}

const std::vector<CueInfo>& catalogue() {
    static const std::vector<CueInfo> cues = buildCatalogue();
    return cues;
}

}  // namespace

std::vector<CueInfo> allSoundCues() { return catalogue(); }

const CueInfo* findSoundCue(const std::string& name) {
    const auto& cues = catalogue();
    auto it = std::find_if(cues.begin(), cues.end(), [&](const CueInfo& c) { return c.name == name; });
    return it == cues.end() ? nullptr : &*it;
}

std::int64_t soundCueLengthMs(const std::string& name) {
    const CueInfo* c = findSoundCue(name);
    return c ? c->lengthMs : 0;
}

std::map<std::string, std::int64_t> soundCueLengths() {
    std::map<std::string, std::int64_t> out;
    for (const auto& c : catalogue()) out[c.name] = c.lengthMs;
    return out;
}

}  // namespace vs
