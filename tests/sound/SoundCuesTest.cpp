#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "client/SoundCues.h"

namespace vs::test {
namespace {

// The presentation tables of the six games: cue names and lengths by index.
struct GameCueTable {
    const char* game;
    std::vector<std::string> combsSounds;
    std::vector<std::int64_t> combsTimeouts;
};

const std::vector<std::string> kPlainSounds = {"Win0", "Win1", "Win2", "Win3", "Ring0", "Ring1", "Ring2"};
const std::vector<std::int64_t> kPlainTimeouts = {579, 743, 1718, 4330, 1136, 2591, 3569};

const std::vector<GameCueTable> kGameTables = {
    {"Lumarel",
     {"Win0", "Win1", "Win2", "Win3", "LMSlot10", "LMSlot11", "Ring0", "Ring1", "Ring2"},
     {579, 743, 1718, 4330, 2478, 2242, 1136, 2591, 3569}},
    {"Fervelo", kPlainSounds, kPlainTimeouts},
    {"Varento", kPlainSounds, kPlainTimeouts},
    {"Tessaril", kPlainSounds, kPlainTimeouts},
    {"Brasko", kPlainSounds, kPlainTimeouts},
    {"Dukarim", kPlainSounds, kPlainTimeouts},
};

TEST(SoundCues, EveryPresentationCueOfEveryGameIsCarriedWithItsTableLength) {
    for (const auto& table : kGameTables) {
        ASSERT_EQ(table.combsSounds.size(), table.combsTimeouts.size()) << table.game;
        for (std::size_t i = 0; i < table.combsSounds.size(); ++i) {
            const std::string name = "Sound" + table.combsSounds[i];
            const CueInfo* cue = findSoundCue(name);
            ASSERT_NE(cue, nullptr) << table.game << " " << name;
            EXPECT_EQ(cue->lengthMs, table.combsTimeouts[i]) << table.game << " " << name;
            EXPECT_TRUE(cue->tableLength) << name;
            EXPECT_EQ(cue->kind, CueKind::OneShot) << name;
        }
    }
}

TEST(SoundCues, EveryNamedAndNumberedCueIsCarried) {
    std::vector<std::string> names = {
        "SoundReeling", "SoundStopSpin", "SoundWait", "SoundBet", "SoundAutoStart", "SoundAutoStop",
        "SoundInfo", "SoundTakeSlow", "SoundTakeFast", "SoundShowGamble", "SoundChangeCard",
        "SoundDrumroll", "SoundLMBonusStart", "SoundLMBonusEnd", "SoundDKMBonusStart",
        "SoundDKMBonusEnd", "SoundDKMBonusGame", "SoundVBonusStart", "SoundVBonusEnd",
        "SoundVBonusSlot", "SoundVBonusSlotLast", "SoundTSBonusStart", "SoundTSBonusEnd",
        "SoundTSBonusWin", "SoundTSBonus"};
    auto numbered = [&](const std::string& stem, int count) {
        for (int i = 1; i <= count; ++i) names.push_back(stem + std::to_string(i));
    };
    numbered("SoundGambleWin", 5);
    numbered("SoundLMBonusSlot", 5);
    numbered("SoundDKMBonusSlot", 5);
    numbered("SoundTSBonusSlot", 3);
    for (const auto& name : names) {
        const CueInfo* cue = findSoundCue(name);
        ASSERT_NE(cue, nullptr) << name;
        EXPECT_GT(cue->lengthMs, 0) << name;
    }
    EXPECT_EQ(findSoundCue("SoundGambleWin6"), nullptr);
    EXPECT_EQ(findSoundCue("Sound"), nullptr);
    EXPECT_EQ(soundCueLengthMs("SoundNoSuchCue"), 0);
}

TEST(SoundCues, NamesAreUniqueAndBackgroundCuesLoop) {
    std::set<std::string> seen;
    for (const auto& cue : allSoundCues()) EXPECT_TRUE(seen.insert(cue.name).second) << cue.name;
    for (const char* name : {"SoundReeling", "SoundWait", "SoundTakeSlow", "SoundTakeFast",
                             "SoundChangeCard", "SoundDrumroll", "SoundDKMBonusGame"}) {
        EXPECT_EQ(findSoundCue(name)->kind, CueKind::Loop) << name;
    }
}

TEST(SoundCues, AnnouncementCuesEndBeforeTheirGamesMoveOn) {
    // Announcement timers of the games (shown, hidden) and the multiplier reveal.
    const std::vector<std::pair<std::string, std::int64_t>> limits = {
        {"SoundLMBonusStart", 3100}, {"SoundLMBonusEnd", 5700},  {"SoundVBonusStart", 4700},
        {"SoundVBonusEnd", 9100},    {"SoundTSBonusStart", 5000}, {"SoundTSBonusEnd", 5000},
        {"SoundDKMBonusStart", 5700}, {"SoundDKMBonusEnd", 3800}, {"SoundTSBonusWin", 600}};
    for (const auto& [name, limit] : limits) EXPECT_LE(soundCueLengthMs(name), limit) << name;
}

struct WavHeader {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::int64_t frames = -1;
};

std::uint32_t le(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

bool readWav(const std::filesystem::path& path, WavHeader& h) {
    std::ifstream in(path, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4)) {
        return false;
    }
    unsigned char chunk[8];
    while (in.read(reinterpret_cast<char*>(chunk), 8)) {
        const std::uint32_t size = le(chunk + 4, 4);
        if (!std::memcmp(chunk, "fmt ", 4)) {
            std::vector<unsigned char> fmt(size);
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), size)) return false;
            h.format = static_cast<int>(le(&fmt[0], 2));
            h.channels = static_cast<int>(le(&fmt[2], 2));
            h.rate = static_cast<int>(le(&fmt[4], 4));
            h.bits = static_cast<int>(le(&fmt[14], 2));
        } else if (!std::memcmp(chunk, "data", 4)) {
            if (h.channels <= 0 || h.bits <= 0) return false;
            h.frames = size / (h.channels * h.bits / 8);
            return true;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

TEST(SoundClips, EveryCueHasAGeneratedClipOfExactlyItsLength) {
    const std::filesystem::path dir = VS_SOUND_DIR;
    for (const auto& cue : allSoundCues()) {
        WavHeader h;
        ASSERT_TRUE(readWav(dir / (cue.name + ".wav"), h)) << cue.name;
        EXPECT_EQ(h.format, 1) << cue.name;
        EXPECT_EQ(h.bits, 16) << cue.name;
        EXPECT_TRUE(h.rate == 22050 || h.rate == 44100) << cue.name;
        EXPECT_EQ(h.frames, std::llround(cue.lengthMs * h.rate / 1000.0)) << cue.name;
    }
}

TEST(SoundClips, NoClipIsLeftOverFromACueThatIsNotCarried) {
    for (const auto& entry : std::filesystem::directory_iterator(VS_SOUND_DIR)) {
        if (entry.path().extension() != ".wav") continue;
        EXPECT_NE(findSoundCue(entry.path().stem().string()), nullptr) << entry.path();
    }
}

}  // namespace
}  // namespace vs::test
