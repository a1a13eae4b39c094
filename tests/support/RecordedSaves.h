#pragma once
// Where an account that a test builds saves: every save kept in order, and
// failing when the test says so. Start-up draws for such an account come from
// a fixed seed.

#include <string>
#include <vector>

#include "account/AccountSave.h"
#include "platform/core/RandomStreams.h"

namespace vs::test {

struct RecordedSaves : SaveSink {
    std::vector<AccountSave> saves;
    bool failingNow = false;

    void save(const AccountSave& s) override { saves.push_back(s); }
    bool failing() const override { return failingNow; }
    std::vector<std::string> records() const {
        std::vector<std::string> out;
        for (const AccountSave& s : saves) out.push_back(s.record);
        return out;
    }
};

inline RandomStreams testStartupDraws() { return RandomStreams(1); }

}  // namespace vs::test
