/*
 * Checks the recording audio backend on a virtual clock, where playbacks end only as the loop is
 * advanced and each play or stop is logged with its time. The backend gets its clip lengths from
 * the function passed in, so no device or file is needed.
 */
#include <gtest/gtest.h>

#include "client/SoundCues.h"
#include "platform/core/RecordingAudio.h"
#include "platform/core/VirtualEventLoop.h"

namespace vs::test {
namespace {

TEST(RecordingAudio, EndsAfterTheRestOfTheFirstPassPlusWholePasses) {
    VirtualEventLoop loop;
    RecordingAudio audio(loop, soundCueLengthMs);
    int ends = 0;
    const PlaybackId id = audio.play("SoundWin0", 100, 3, [&] { ++ends; });  // 479 + 2 x 579
    loop.advance(500);
    EXPECT_EQ(audio.positionMs(id), 21);  // second pass, 21 ms in
    // 500 + 1136 is 1636, one short of the full 479 + 1158 = 1637.
    loop.advance(1136);
    EXPECT_EQ(ends, 0);
    loop.advance(1);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(audio.isLive(id));
    EXPECT_EQ(audio.positionMs(id), 0);
}

TEST(RecordingAudio, StopCancelsTheEndAndIsRecorded) {
    VirtualEventLoop loop;
    RecordingAudio audio(loop, soundCueLengthMs);
    int ends = 0;
    const PlaybackId id = audio.play("SoundBet", 0, 1, [&] { ++ends; });
    loop.advance(50);
    audio.stop(id);
    // Stopping again is harmless and leaves no second log entry.
    audio.stop(id);
    loop.advance(1000);
    EXPECT_EQ(ends, 0);
    ASSERT_EQ(audio.entries().size(), 2u);
    EXPECT_EQ(audio.entries()[1].action, RecordingAudio::Action::Stop);
    EXPECT_EQ(audio.entries()[1].atMs - audio.entries()[0].atMs, 50);
}

TEST(RecordingAudio, AnEndHandlerMayStartTheNextPlayback) {
    VirtualEventLoop loop;
    RecordingAudio audio(loop, soundCueLengthMs);
    int chained = 0;
    audio.play("SoundBet", 0, 1, [&] { audio.play("SoundBet", 0, 1, [&] { ++chained; }); });
    // Both playbacks fit into one advance, so the second must start at the moment the first ended,
    // not when the advance is over.
    loop.advance(240);
    EXPECT_EQ(chained, 1);
    EXPECT_TRUE(audio.playingCues().empty());
}

}  // namespace
}  // namespace vs::test
