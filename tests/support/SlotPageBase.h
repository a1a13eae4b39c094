#pragma once
// The whole app on the virtual clock with a slot game page open, and a
// scripted pooled source that makes the next spin land on a chosen screen.
// Each game's test folder adds only how its page is opened and drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "client/Common.h"
#include "platform/core/Xoshiro.h"
#include "slots/engine/GameRules.h"
#include "support/AppHarness.h"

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

// Pooled values that make the game's getRandomSlots(F, pooled) draw `screen`.
inline std::vector<double> drawsOf(const GameRules& rules, const Screen& screen, int freeGames) {
    const SymbolDraw& d = rules.symbolDraw();
    const auto& pool = d.slotsDistribution();
    const double span = static_cast<double>(pool.size()) - d.cut(freeGames);
    std::vector<double> v;
    for (int c = 0; c < rules.reels(); ++c) {
        for (int r = 0; r < 3; ++r) {
            const int s = screen[static_cast<std::size_t>(c * 3 + r)];
            const auto at = std::find(pool.begin(), pool.end(), s) - pool.begin();
            v.push_back((static_cast<double>(at) + 0.5) / span);
        }
        // Row order: keep the order drawn.
        v.push_back(0.0);
        v.push_back(0.75);
        v.push_back(0.0);
    }
    return v;
}

class SlotPageTestBase : public ::testing::Test {
protected:
    static AppOptions memoryOptions() {
        AppOptions o;
        o.store = AppOptions::Store::Memory;
        return o;
    }
    explicit SlotPageTestBase(AppOptions options = memoryOptions()) : app(std::move(options)) {}

    // The pooled source gives these values next, in this order, then random ones.
    void pooled(const std::vector<double>& next) {
        std::vector<double>& arr = Common::randArr;
        if ((refillPoolFirst_ && !poolFilled_) || arr.size() < 1000) {
            poolFilled_ = true;
            XoshiroRandom fill(99);
            arr.clear();
            for (int i = 0; i < 2000; ++i) arr.push_back(fill.nextDouble());
        }
        for (auto it = next.rbegin(); it != next.rend(); ++it) arr.push_back(*it);
    }
    // The next spin (paid or free) of a game drawn from one pool lands on `screen`.
    void nextPooledSpin(const GameRules& rules, const Screen& screen, int freeGames) {
        std::vector<double> v{0.99};  // drawn on every spin; not the forced no-win share
        const auto draws = drawsOf(rules, screen, freeGames);
        v.insert(v.end(), draws.begin(), draws.end());
        pooled(v);
    }
    // The next `count` spins, drawn with `freeGames` to go, land on screenOf(i)
    // for i = 0, 1, ...
    template <class ScreenOf>
    void nextPooledSpins(const GameRules& rules, int count, int freeGames, ScreenOf screenOf) {
        std::vector<double> all;
        for (int i = 0; i < count; ++i) {
            all.push_back(0.99);
            const auto d = drawsOf(rules, screenOf(i), freeGames);
            all.insert(all.end(), d.begin(), d.end());
        }
        pooled(all);
    }
    // The next paid spin falls in the forced no-win share.
    void nextForcedLoss() { pooled({0.0}); }

    void spinToEnd() { app.advance(kSpinTicks * kTick); }

    int cueCount(const std::string& cue) {
        return static_cast<int>(app.audio.entries(RecordingAudio::Action::Play, cue).size());
    }
    std::vector<std::string> playedCues() {
        std::vector<std::string> v;
        for (const auto& e : app.audio.entries(RecordingAudio::Action::Play)) v.push_back(e.cue);
        return v;
    }

    // A source that fills the pool at start-up (a scripted direct one, say)
    // leaves values no test chose: set this to replace them on first use.
    bool refillPoolFirst_ = false;
    AppHarness app;

private:
    bool poolFilled_ = false;
};

}  // namespace vs::test
