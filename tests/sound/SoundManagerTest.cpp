/*
 * Drives the static sound manager on a virtual clock and reads back both its registers and the
 * backend's log. Time is stepped to 1 ms before an expected end and then 1 ms more, so an early or
 * a late completion fails. Across the tests a one-shot completes when it ends by itself or when
 * all sounds are removed together, but not when it is stopped, restarted or removed by its key.
 */
#include <string>
#include <vector>

#include "client/BackgroundSound.h"
#include "client/SimpleSound.h"
#include "sound/SoundFixture.h"

namespace vs::test {
namespace {

using Manager = SoundManager;

TEST_F(SoundFixture, KeysGrowPerFamilyFromOneAndAreNeverReused) {
    EXPECT_EQ(Manager::initBackgroundSound("SoundReeling"), 1);
    EXPECT_EQ(Manager::initSimpleSound("SoundBet"), 1);
    EXPECT_EQ(Manager::initBackgroundSound("SoundWait"), 2);
    Manager::removeBackgroundSound(2);
    Manager::removeAllSounds();
    // Removing sounds does not turn the counters back, so an old key held somewhere cannot hit a
    // newer sound.
    EXPECT_EQ(Manager::initBackgroundSound("SoundWait"), 3);
    EXPECT_EQ(Manager::initSimpleSound("SoundBet"), 2);
    EXPECT_EQ(Manager::backgroundSoundIndex, 3);
    EXPECT_EQ(Manager::simpleSoundIndex, 2);
}

TEST_F(SoundFixture, OneShotThatEndsLeavesTheRegisterThenCompletesOnce) {
    int calls = 0;
    bool registeredDuringHandler = true;
    std::string eventCue;
    const int key = Manager::initSimpleSound("SoundWin0", 0, [&](const SoundEvent* e) {
        ++calls;
        // Uses the literal 1, the first key after the reset, because key gets its value only when
        // the call that takes this handler returns.
        registeredDuringHandler = Manager::simpleSounds.contains(1);
        eventCue = e ? e->cue : "<none>";
    });
    EXPECT_TRUE(Manager::simpleSounds.contains(key));
    loop.advance(578);
    EXPECT_EQ(calls, 0);
    loop.advance(1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(registeredDuringHandler);
    EXPECT_EQ(eventCue, "SoundWin0");
    EXPECT_TRUE(Manager::simpleSounds.empty());
    loop.advance(10000);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundFixture, OneShotStartedLateEndsAfterTheRestOfItsClip) {
    int calls = 0;
    Manager::initSimpleSound("SoundWin3", 4000, [&](const SoundEvent*) { ++calls; });
    // 4000 + 330 is the clip's full length of 4330 ms.
    loop.advance(329);
    EXPECT_EQ(calls, 0);
    loop.advance(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundFixture, RemoveAllSoundsDuringARingStartsTheChainedWinCue) {
    Manager::initBackgroundSound("SoundReeling");
    std::vector<bool> eventGiven;
    Manager::initSimpleSound("SoundRing1", 0, [&](const SoundEvent* e) {
        // A null event tells the handler that the cue was cut off and did not play to its end.
        eventGiven.push_back(e != nullptr);
        Manager::initSimpleSound("SoundWin2");
    });
    loop.advance(1000);
    // The handler runs inside this call and registers a new cue; the removal must not sweep that
    // one away with the old ones.
    Manager::removeAllSounds();

    ASSERT_EQ(eventGiven, std::vector<bool>{false});
    EXPECT_EQ(stops("SoundRing1").size(), 1u);
    EXPECT_EQ(stops("SoundReeling").size(), 1u);
    EXPECT_EQ(audio.playingCues(), std::vector<std::string>{"SoundWin2"});
    EXPECT_TRUE(Manager::backgroundSounds.empty());
    ASSERT_EQ(Manager::simpleSounds.size(), 1u);
    EXPECT_EQ(Manager::simpleSounds.begin()->second->sound(), "SoundWin2");

    // The stopped ring never ends by itself; the win cue plays out and leaves.
    loop.advance(1718);
    EXPECT_EQ(eventGiven.size(), 1u);
    EXPECT_TRUE(Manager::simpleSounds.empty());
    EXPECT_TRUE(ends("SoundRing1").empty());
}

TEST_F(SoundFixture, RemoveSimpleSoundsSkipsACueThatAnEarlierHandlerRemoved) {
    int secondCalls = 0;
    // Declared ahead and captured by reference: the first handler needs a key that is handed out
    // only after it was made.
    int second = 0;
    Manager::initSimpleSound("SoundWin1", 0, [&](const SoundEvent*) { Manager::removeSimpleSound(second); });
    second = Manager::initSimpleSound("SoundWin2", 0, [&](const SoundEvent*) { ++secondCalls; });
    // The first cue's handler may take the second out of the register during this walk, so the
    // walk cannot rely on the entries it began with.
    Manager::removeSimpleSounds();
    EXPECT_EQ(secondCalls, 0);
    EXPECT_TRUE(Manager::simpleSounds.empty());
    EXPECT_TRUE(audio.playingCues().empty());
}

TEST_F(SoundFixture, BackgroundCuePlays1000PassesThenStartsAgainFromZero) {
    const int key = Manager::initBackgroundSound("SoundTakeFast");  // 200 ms a pass
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].repeats, BackgroundSound::maxLoop);
    EXPECT_EQ(plays()[0].startMs, 0);

    loop.advance(250);
    // 250 ms is one pass of 200 and 50 more: positions count within the pass.
    EXPECT_EQ(audio.positionMs(Manager::backgroundSounds[key]->channel()), 50);

    // 250 + 199749 is 199999, one short of 1000 passes of 200 ms.
    loop.advance(200 * 1000 - 251);
    EXPECT_TRUE(ends().empty());
    loop.advance(1);
    ASSERT_EQ(ends("SoundTakeFast").size(), 1u);
    ASSERT_EQ(plays("SoundTakeFast").size(), 2u);
    EXPECT_EQ(plays("SoundTakeFast")[1].startMs, 0);
    EXPECT_EQ(plays("SoundTakeFast")[1].repeats, 1000);
    // The new playback belongs to the same entry, so the key handed out at the start stays valid.
    EXPECT_TRUE(Manager::backgroundSounds.at(key)->isPlaying());
    EXPECT_TRUE(audio.isPlaying("SoundTakeFast"));
}

TEST_F(SoundFixture, StopThenPlayResumesWhereTheCueStopped) {
    const int bg = Manager::initBackgroundSound("SoundReeling");  // 1000 ms a pass
    int completions = 0;
    const int one = Manager::initSimpleSound("SoundWin2", 0, [&](const SoundEvent*) { ++completions; });
    loop.advance(1300);
    Manager::stopAllSounds();
    // The loop is 300 ms into its second pass of 1000, while the one-shot has played 1300 of its
    // 1718 ms.
    EXPECT_EQ(Manager::backgroundSounds.at(bg)->currentPosition(), 300);
    EXPECT_EQ(Manager::simpleSounds.at(one)->currentPosition(), 1300);
    EXPECT_FALSE(Manager::backgroundSounds.at(bg)->isPlaying());
    EXPECT_TRUE(audio.playingCues().empty());

    // Stopped cues stay registered and never end by themselves.
    loop.advance(10000);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Manager::simpleSounds.contains(one));

    Manager::playAllSounds();
    ASSERT_EQ(plays().size(), 4u);
    EXPECT_EQ(plays()[2].cue, "SoundReeling");  // background cues first
    EXPECT_EQ(plays()[2].startMs, 300);
    EXPECT_EQ(plays()[3].startMs, 1300);
    // What was left of the one-shot is 1718 - 1300 = 418 ms, and the 10 seconds it stood still do
    // not count.
    loop.advance(417);
    EXPECT_EQ(completions, 0);
    loop.advance(1);
    EXPECT_EQ(completions, 1);

    // A given position takes precedence over the remembered one.
    Manager::playBackgroundSound(bg, 0);
    EXPECT_EQ(plays().back().startMs, 0);
}

TEST_F(SoundFixture, PlayingAPlayingCueRestartsItWithoutAnEnd) {
    int completions = 0;
    const int key = Manager::initSimpleSound("SoundWin0", 0, [&](const SoundEvent*) { ++completions; });
    loop.advance(500);
    Manager::playSimpleSound(key, 0);
    // The old playback is stopped first, so one cue does not sound twice, and its pending end is
    // dropped.
    EXPECT_EQ(stops().size(), 1u);
    EXPECT_EQ(audio.playingCues().size(), 1u);
    // The full 579 ms run again from the restart; the 500 already played are not counted.
    loop.advance(578);
    EXPECT_EQ(completions, 0);
    loop.advance(1);
    EXPECT_EQ(completions, 1);
}

TEST_F(SoundFixture, RemovingStopsAndForgetsAndAbsentKeysDoNothing) {
    int completions = 0;
    Manager::initBackgroundSound("SoundReeling");
    Manager::initBackgroundSound("SoundWait");
    const int one = Manager::initSimpleSound("SoundBet", 0, [&](const SoundEvent*) { ++completions; });
    Manager::removeBackgroundSound(42);
    Manager::removeSimpleSound(42);
    Manager::stopSimpleSound(42);
    Manager::playBackgroundSound(42);
    // None of the calls with an unused key may disturb the three cues that play.
    EXPECT_EQ(audio.playingCues().size(), 3u);

    Manager::removeSimpleSound(one);  // removing is not completing
    Manager::removeBackgroundSounds();
    loop.advance(5000);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(Manager::backgroundSounds.empty());
    EXPECT_TRUE(Manager::simpleSounds.empty());
    EXPECT_TRUE(audio.playingCues().empty());
}

TEST_F(SoundFixture, AnUnknownCueIsAOneShotThatEndsAtOnce) {
    int completions = 0;
    Manager::initSimpleSound("SoundNoSuchCue", 0, [&](const SoundEvent*) { ++completions; });
    // An advance of 0 runs what is due now: an unknown cue has length 0, so its end needs no time.
    loop.advance(0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(plays()[0].known);
}

}  // namespace
}  // namespace vs::test

namespace vs::test {
namespace {

TEST_F(SoundFixture, ALoopingCueWithoutAClipStaysSilentInsteadOfSpinning) {
    const int key = SoundManager::initBackgroundSound("SoundNoSuchLoop");
    loop.advance(100);
    // A clip of length 0 would end and start again without time moving on, and the advance would
    // not return. A single play shows that the restart is held back; the entry stays registered
    // but silent.
    EXPECT_EQ(plays().size(), 1u);
    EXPECT_TRUE(SoundManager::backgroundSounds.contains(key));
    EXPECT_FALSE(SoundManager::backgroundSounds.at(key)->isPlaying());
}

}  // namespace
}  // namespace vs::test
