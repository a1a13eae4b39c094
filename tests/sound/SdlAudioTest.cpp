// The mixer backend on whatever device the machine has; without a sound card
// it falls back to SDL's dummy driver, which plays in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <functional>

#include "client/SoundCues.h"
#include "slots/games/ShippedGames.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/sdl/SdlAudio.h"

namespace vs::test {
namespace {

// A test makes its own SdlAudio on the fixture's loop. The ends are counted by callbacks that run
// while waitFor works the loop, and the loop outlives the backend because it is a fixture member.
class SdlAudioTest : public ::testing::Test {
protected:
    // Runs posted completions until done() or a generous real-time limit.
    bool waitFor(const std::function<bool()>& done, std::int64_t realMs = 5000) {
        // A predicate that stays false turns this into a plain wait of realMs during which
        // completions still run.
        return loop.runPendingUntil(done, realMs);
    }
    static std::int64_t since(std::chrono::steady_clock::time_point t0) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
    }

    VirtualEventLoop loop;
};

TEST_F(SdlAudioTest, OpensSomeDeviceEvenWithoutASoundCard) {
    // Clears a driver forced from outside, so the backend has to find one by itself.
    unsetenv("SDL_AUDIODRIVER");
    SdlAudio audio(loop);
    EXPECT_TRUE(audio.hasDevice());
    EXPECT_FALSE(audio.driverName().empty());
}

TEST_F(SdlAudioTest, KnowsEachClipsLengthFromItsFile) {
    SdlAudio audio(loop);
    listShippedGames();  // a game's own cue among them
    for (const char* name : {"SoundWin0", "SoundRing1", "SoundLMSlot10", "SoundStopSpin"}) {
        // The 1 ms tolerance covers rounding to whole frames: at 22050 Hz, 150 ms would be 3307.5
        // frames.
        EXPECT_NEAR(audio.durationMs(name), soundCueLengthMs(name), 1) << name;
    }
    EXPECT_EQ(audio.durationMs("SoundNoSuchCue"), 0);
    // A path is not a cue name, even one that could lead back to an existing clip, so it gets
    // length 0 like an unknown cue.
    EXPECT_EQ(audio.durationMs("../sounds/SoundWin0"), 0);
}

TEST_F(SdlAudioTest, APlaybackEndsOnceOnTheLoopAfterItsClip) {
    SdlAudio audio(loop);
    int ends = 0;
    const auto t0 = std::chrono::steady_clock::now();
    const PlaybackId id = audio.play("SoundStopSpin", 0, 2, [&] { ++ends; });  // 2 x 150 ms
    EXPECT_NE(id, kNoPlayback);
    ASSERT_TRUE(waitFor([&] { return ends > 0; }));
    // Two passes take 300 ms. The bound leaves 50 ms of slack, yet a single pass of 150 ms would
    // still fail it.
    EXPECT_GE(since(t0), 250);
    // Works the loop for longer than one more pass, so a second end would be counted.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(ends, 1);
}

TEST_F(SdlAudioTest, AStartPositionPlaysTheRestThenWholePasses) {
    SdlAudio audio(loop);
    int ends = 0;
    const auto t0 = std::chrono::steady_clock::now();
    // 79 ms of the first pass, then one whole pass of 579 ms.
    audio.play("SoundWin0", 500, 2, [&] { ++ends; });
    ASSERT_TRUE(waitFor([&] { return ends > 0; }));
    // The expected time is 79 + 579 = 658 ms. Starting both passes at 500 would take 158 ms and
    // fail here.
    EXPECT_GE(since(t0), 550);
    EXPECT_EQ(ends, 1);
}

TEST_F(SdlAudioTest, AStoppedPlaybackNeverEnds) {
    SdlAudio audio(loop);
    int ends = 0;
    const PlaybackId id = audio.play("SoundBet", 0, 1, [&] { ++ends; });
    // This second playback of the same cue has no callback, so ends can rise only through the
    // stopped one.
    audio.play("SoundBet", 60, 1, nullptr);
    audio.stop(id);
    EXPECT_EQ(audio.positionMs(id), 0);
    waitFor([] { return false; }, 400);
    EXPECT_EQ(ends, 0);
}

TEST_F(SdlAudioTest, PositionAdvancesWithThePlayback) {
    SdlAudio audio(loop);
    const PlaybackId id = audio.play("SoundReeling", 200, 1000, nullptr);
    waitFor([] { return false; }, 100);
    const std::int64_t pos = audio.positionMs(id);
    // The position counts from the start of the clip: 200 plus a wait of about 100 ms gives
    // roughly 300. The wide range allows for a slow start or a busy machine.
    EXPECT_GE(pos, 250);
    EXPECT_LT(pos, 1000);
    audio.stop(id);
}

TEST_F(SdlAudioTest, AnUnknownCueEndsAtOnce) {
    SdlAudio audio(loop);
    int ends = 0;
    audio.play("SoundNoSuchCue", 0, 1, [&] { ++ends; });
    EXPECT_TRUE(waitFor([&] { return ends == 1; }, 1000));
}

TEST_F(SdlAudioTest, ManyPlaybacksAtOnceAllEnd) {
    SdlAudio audio(loop);
    int ends = 0;
    // Asks for more playbacks than kChannels, and those beyond it must report an end too, or ends
    // stops short of count.
    const int count = SdlAudio::kChannels + 8;
    for (int i = 0; i < count; ++i) audio.play("SoundBet", 0, 1, [&] { ++ends; });
    EXPECT_TRUE(waitFor([&] { return ends == count; }));
}

// SDL's disk driver writes the mix to a file: a muted backend writes silence
// while its playbacks start and end on the clip's time as ever.
TEST_F(SdlAudioTest, MutedPlaybacksAreSilentAndKeepTheirTime) {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    // Copies the value, because setenv may invalidate the string getenv returned. Afterwards
    // driver serves just to tell an unset variable from an empty one.
    const std::string keep = driver ? driver : "";
    const std::string file = ::testing::TempDir() + "vs-disk-audio.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    auto peak = [&](bool muted) {
        {
            // The inner block destroys the backend before the file is read, so the mix has been
            // written out by then.
            SdlAudio audio(loop);
            EXPECT_EQ(audio.driverName(), "disk");
            audio.setMuted(muted);
            EXPECT_EQ(audio.muted(), muted);
            int ends = 0;
            const auto t0 = std::chrono::steady_clock::now();
            audio.play("SoundStopSpin", 0, 1, [&] { ++ends; });  // 150 ms
            EXPECT_TRUE(waitFor([&] { return ends == 1; }));
            EXPECT_GE(since(t0), 120);
        }
        std::ifstream in(file, std::ios::binary);
        int highest = 0;
        // The mix is read as signed 16-bit samples. Widening to int before abs lets -32768 become
        // 32768.
        std::int16_t sample = 0;
        while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) highest = std::max(highest, std::abs(int{sample}));
        return highest;
    };
    // The audible run comes first to prove that the file catches sound. Without it, a missing file
    // would also give the 0 expected of the muted run.
    EXPECT_GT(peak(false), 1000);
    EXPECT_EQ(peak(true), 0);
    EXPECT_GT(peak(false), 1000) << "the next backend plays at full volume again";
    std::remove(file.c_str());
    if (driver) setenv("SDL_AUDIODRIVER", keep.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace vs::test
