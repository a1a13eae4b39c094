#pragma once
// The whole app on the virtual clock with one game page open, and a scripted
// pooled source that makes the next spin land on a chosen screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/Common.h"
#include "platform/core/Xoshiro.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/SlotGamePage.h"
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

template <class Game>
class GamePageTest : public ::testing::Test {
protected:
    static AppOptions options() {
        AppOptions o;
        o.store = AppOptions::Store::Memory;
        return o;
    }

    virtual int gameId() const = 0;
    virtual GameProperties& record() = 0;
    const GameRules& rules() { return page()->rules(); }

    // Opens the game with this balance in display credits; the pool pays any
    // win unless a test says otherwise.
    void open(int displayCredits, double pool = 1e9) {
        app.terminal().maxWin = pool;
        app.terminal().setCredits(static_cast<std::int64_t>(displayCredits) * 10);
        app.client().initGame(gameId());
        ASSERT_NE(page(), nullptr);
    }
    Game* page() { return app.pageAs<Game>(); }
    GameStatus status() { return page()->gameStatus(); }
    Clip& view() { return *page()->view; }
    int messageFrame() { return view().require("message_mc").currentFrame(); }

    // The pooled source gives these values next, in this order, then random ones.
    void pooled(const std::vector<double>& next) {
        std::vector<double>& arr = Common::randArr;
        if (arr.size() < 1000) {
            XoshiroRandom fill(99);
            arr.clear();
            for (int i = 0; i < 2000; ++i) arr.push_back(fill.nextDouble());
        }
        for (auto it = next.rbegin(); it != next.rend(); ++it) arr.push_back(*it);
    }
    // The next spin (paid or free) lands on `screen`.
    void nextSpin(const Screen& screen) {
        std::vector<double> v{0.99};  // drawn on every spin; not the forced no-win share
        const auto draws = drawsOf(rules(), screen, record().freeGames);
        v.insert(v.end(), draws.begin(), draws.end());
        pooled(v);
    }

    void spinToEnd() { app.advance(kSpinTicks * kTick); }

    int cueCount(const std::string& cue) {
        return static_cast<int>(app.audio.entries(RecordingAudio::Action::Play, cue).size());
    }
    std::vector<std::string> playedCues() {
        std::vector<std::string> v;
        for (const auto& e : app.audio.entries(RecordingAudio::Action::Play)) v.push_back(e.cue);
        return v;
    }

    AppHarness app{options()};
};

}  // namespace vs::test
