/*
 * Installs a virtual loop and the recording backend as the global services, so that the static
 * SoundManager plays into a log the tests can read by action and cue. The manager is reset on both
 * sides of a test because its registers and key counters outlive the fixture.
 */
#pragma once
// Sound cues on a virtual clock: the recording backend ends every playback
// after exactly its catalogue length of loop time.

#include <gtest/gtest.h>

#include "client/SoundCues.h"
#include "client/SoundManager.h"
#include "platform/core/RecordingAudio.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"

namespace vs::test {

class SoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Services s;
        s.loop = &loop;
        s.audio = &audio;
        Services::install(s);
        SoundManager::reset();
    }
    void TearDown() override {
        // Comes before uninstall, so the manager lets go of its sounds while the services are
        // still there.
        SoundManager::reset();
        Services::uninstall();
    }

    std::vector<RecordingAudio::Entry> plays(const std::string& cue = {}) const {
        return audio.entries(RecordingAudio::Action::Play, cue);
    }
    std::vector<RecordingAudio::Entry> stops(const std::string& cue = {}) const {
        return audio.entries(RecordingAudio::Action::Stop, cue);
    }
    std::vector<RecordingAudio::Entry> ends(const std::string& cue = {}) const {
        return audio.entries(RecordingAudio::Action::End, cue);
    }

    VirtualEventLoop loop;
    // Declared after the loop it refers to, so it is also destroyed first.
    RecordingAudio audio{loop, soundCueLengthMs};
};

}  // namespace vs::test
