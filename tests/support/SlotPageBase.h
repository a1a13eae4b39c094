#pragma once
// The whole app on the virtual clock with a slot game page open, and the
// chosen draws that make the next spin land on a chosen screen. Each game's
// test folder adds only how its page is opened and drawn.

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "client/Common.h"
#include "slots/engine/GameRules.h"
#include "support/AppHarness.h"
#include "support/ChosenDraws.h"

namespace vs::test {

inline constexpr std::int64_t kTick = 40;
inline constexpr int kSpinTicks = 43;

// A screen by columns: reel c holds {top, middle, bottom}.
inline Screen columns(std::initializer_list<std::array<int, 3>> cols) {
    Screen s{};
    int c = 0;
    for (const auto& col : cols) {
        for (int r = 0; r < 3; ++r) s[static_cast<std::size_t>(c * 3 + r)] = col[static_cast<std::size_t>(r)];
        ++c;
    }
    return s;
}

class SlotPageTestBase : public ::testing::Test {
protected:
    static AppOptions memoryOptions() {
        AppOptions o;
        o.store = AppOptions::Store::Memory;
        return o;
    }
    explicit SlotPageTestBase(AppOptions options = memoryOptions()) : app(std::move(options)) {}

    // The values of a chosen outcome come next from the app's own sources.
    void queue(const chosen::Draws& draws) { chosen::queue(draws, *app.random); }
    // The next pooled draws give these values (the chance of a gamble, say).
    void queuePooled(const std::vector<double>& next) { Common::queuePooled(next); }
    // The next spin (paid or free) of a game lands on `screen`, drawn with
    // `freeGames` to go.
    void queueSpin(const GameRules& rules, const Screen& screen, int freeGames) {
        const chosen::Result r = chosen::spinDraws(rules, screen, freeGames);
        ASSERT_TRUE(r.ok()) << r.error;
        queue(r.draws);
    }
    // The screen the search of the running spin tries next (after one the pool refused).
    void queueScreen(const GameRules& rules, const Screen& screen, int freeGames) {
        const chosen::Result r = chosen::screenDraws(rules, screen, freeGames);
        ASSERT_TRUE(r.ok()) << r.error;
        queue(r.draws);
    }
    // The next `count` spins, drawn with `freeGames` to go, land on screenOf(i)
    // for i = 0, 1, ...
    template <class ScreenOf>
    void queueSpins(const GameRules& rules, int count, int freeGames, ScreenOf screenOf) {
        for (int i = 0; i < count; ++i) queueSpin(rules, screenOf(i), freeGames);
    }
    // The next paid spin falls in the forced no-win share.
    void queueForcedNoWin() { queue(chosen::forcedNoWin()); }

    void spinToEnd() { app.advance(kSpinTicks * kTick); }

    int cueCount(const std::string& cue) {
        return static_cast<int>(app.audio.entries(RecordingAudio::Action::Play, cue).size());
    }
    std::vector<std::string> playedCues() {
        std::vector<std::string> v;
        for (const auto& e : app.audio.entries(RecordingAudio::Action::Play)) v.push_back(e.cue);
        return v;
    }

    AppHarness app;
};

}  // namespace vs::test
