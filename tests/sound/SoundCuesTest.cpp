/*
 * Checks the list of sound cues against the game tables that refer to them and against the WAV
 * files in VS_SOUND_DIR. The fixture loads the shipped games first, because their cues join the
 * list that way; the tests then look cues up by name or walk the whole list. Lengths tie the three
 * together: a table's timeout must equal its cue's length, and a clip's frame count must match
 * that length at the clip's sample rate. The clip tests compare in both directions, so neither a
 * cue without a file nor a file without a cue passes.
 */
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
#include "slots/games/ShippedGames.h"

namespace vs::test {
namespace {

// The cues of the games come with the catalog.
class SoundCues : public ::testing::Test {
protected:
    // Runs before each test, so a test run alone or in another order finds the games' cues as
    // well.
    void SetUp() override { listShippedGames(); }
};
using SoundClips = SoundCues;

TEST_F(SoundCues, EveryPresentationCueOfEveryGameIsCarriedWithItsTableLength) {
    for (const GameEntry& game : shippedGames()) {
        const GameTables& t = game.rules().tables();
        // The two tables are parallel: entry i of one belongs to entry i of the other. The
        // assertion stops the test before the loop could index past a shorter timeout table.
        ASSERT_EQ(t.combsSounds.size(), t.combsTimeouts.size()) << t.name;
        for (std::size_t i = 0; i < t.combsSounds.size(); ++i) {
            const std::string name = "Sound" + t.combsSounds[i];
            const CueInfo* cue = findSoundCue(name);
            ASSERT_NE(cue, nullptr) << t.name << " " << name;
            EXPECT_EQ(cue->lengthMs, t.combsTimeouts[i]) << t.name << " " << name;
            EXPECT_TRUE(cue->tableLength) << name;
            EXPECT_EQ(cue->kind, CueKind::OneShot) << name;
        }
    }
}

TEST_F(SoundCues, EveryNamedAndNumberedCueIsCarried) {
    std::vector<std::string> names = {
        "SoundReeling", "SoundStopSpin", "SoundWait", "SoundBet", "SoundAutoStart", "SoundAutoStop",
        "SoundInfo", "SoundTakeSlow", "SoundTakeFast", "SoundShowGamble", "SoundChangeCard",
        "SoundDrumroll", "SoundLMBonusStart", "SoundLMBonusEnd", "SoundDKMBonusStart",
        "SoundDKMBonusEnd", "SoundDKMBonusGame", "SoundVBonusStart", "SoundVBonusEnd",
        "SoundVBonusSlot", "SoundVBonusSlotLast", "SoundTSBonusStart", "SoundTSBonusEnd",
        "SoundTSBonusWin", "SoundTSBonus"};
    auto numbered = [&](const std::string& stem, int count) {
        // Numbers start at 1, so a stem with count 3 adds the names ending in 1, 2 and 3.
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
    // One past the last number and the bare prefix must both miss, which shows that lookup takes
    // whole names.
    EXPECT_EQ(findSoundCue("SoundGambleWin6"), nullptr);
    EXPECT_EQ(findSoundCue("Sound"), nullptr);
    EXPECT_EQ(soundCueLengthMs("SoundNoSuchCue"), 0);
}

TEST_F(SoundCues, NamesAreUniqueAndBackgroundCuesLoop) {
    std::set<std::string> seen;
    for (const auto& cue : allSoundCues()) EXPECT_TRUE(seen.insert(cue.name).second) << cue.name;
    for (const char* name : {"SoundReeling", "SoundWait", "SoundTakeSlow", "SoundTakeFast",
                             "SoundChangeCard", "SoundDrumroll", "SoundDKMBonusGame"}) {
        EXPECT_EQ(findSoundCue(name)->kind, CueKind::Loop) << name;
    }
}

TEST_F(SoundCues, AnnouncementCuesEndBeforeTheirGamesMoveOn) {
    int games = 0;
    for (const GameEntry& game : shippedGames()) {
        const GameTables& t = game.rules().tables();
        if (t.freeGames == 0) continue;
        ++games;
        EXPECT_LE(soundCueLengthMs(t.bonusStartCue), t.waitShowBonusTimeout) << t.name;
        EXPECT_LE(soundCueLengthMs(t.bonusEndCue), t.waitHideBonusTimeout) << t.name;
        // An unknown cue has length 0 and would pass the upper limits above, so a wrong name in a
        // table is caught here.
        EXPECT_GT(soundCueLengthMs(t.bonusStartCue), 0) << t.name;
        EXPECT_GT(soundCueLengthMs(t.bonusEndCue), 0) << t.name;
    }
    // Without a game that has free games the loop would check nothing and still pass.
    EXPECT_GT(games, 0);
    // The multiplier reveal moves on after 600 ms.
    EXPECT_LE(soundCueLengthMs("SoundTSBonusWin"), 600);
}

// A frame is one sample for each channel. The -1 stands until a data chunk has been read.
struct WavHeader {
    int format = 0, channels = 0, rate = 0, bits = 0;
    std::int64_t frames = -1;
};

// Reads n bytes, at most 4, as a little-endian number by going from the last byte to the first: 22
// 56 in hex gives 0x56, then 0x5622, which is 22050.
std::uint32_t le(const unsigned char* p, int n) {
    std::uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// Walks the chunks up to the first data chunk and succeeds only if a usable fmt chunk came before
// it; a file that ends earlier gives false.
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
            // The fields read below reach up to byte 15, so a shorter chunk is refused, while a
            // longer one is accepted.
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt.data()), size)) return false;
            h.format = static_cast<int>(le(&fmt[0], 2));
            h.channels = static_cast<int>(le(&fmt[2], 2));
            h.rate = static_cast<int>(le(&fmt[4], 4));
            h.bits = static_cast<int>(le(&fmt[14], 2));
        } else if (!std::memcmp(chunk, "data", 4)) {
            // Both are still 0 if no fmt chunk came first, and the division below would then be by
            // zero.
            if (h.channels <= 0 || h.bits <= 0) return false;
            h.frames = size / (h.channels * h.bits / 8);
            return true;
        } else {
            // RIFF pads chunks to an even length without counting the pad byte in size: a chunk of
            // 5 bytes takes up 6.
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

TEST_F(SoundClips, EveryCueHasAGeneratedClipOfExactlyItsLength) {
    const std::filesystem::path dir = VS_SOUND_DIR;
    for (const auto& cue : allSoundCues()) {
        WavHeader h;
        ASSERT_TRUE(readWav(dir / (cue.name + ".wav"), h)) << cue.name;
        EXPECT_EQ(h.format, 1) << cue.name;
        EXPECT_EQ(h.bits, 16) << cue.name;
        EXPECT_TRUE(h.rate == 22050 || h.rate == 44100) << cue.name;
        // Half frames round up: 150 ms at 22050 Hz is 3307.5 frames, so 3308 are expected.
        EXPECT_EQ(h.frames, std::llround(cue.lengthMs * h.rate / 1000.0)) << cue.name;
    }
}

TEST_F(SoundClips, NoClipIsLeftOverFromACueThatIsNotCarried) {
    for (const auto& entry : std::filesystem::directory_iterator(VS_SOUND_DIR)) {
        if (entry.path().extension() != ".wav") continue;
        EXPECT_NE(findSoundCue(entry.path().stem().string()), nullptr) << entry.path();
    }
}

}  // namespace
}  // namespace vs::test
