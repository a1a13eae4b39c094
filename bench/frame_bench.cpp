// What one display refresh costs in each state a player waits in, on the
// real app and art drawn by the software renderer off screen at 1280x720 and
// 1920x1080: the idle lobby, reels spinning, a win waiting for take or
// double-up (its symbols pulse), and the page after a lost double-up. Each
// iteration moves the virtual clock by one refresh at 60 Hz (timers, the clip
// ticker, the reels' steps) and draws what changed. cpu_at_60hz is the share
// of one core that drawing at every refresh would take (the X server's copy
// of the pixels and the sound mixing come on top); painted_px is the mean
// number of pixels painted per refresh.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/AppShell.h"
#include "app/VarentoSlotsAndroid.h"
#include "client/GameClient.h"
#include "client/SoundCues.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/MemoryStore.h"
#include "platform/core/RecordingAudio.h"
#include "platform/core/RecordingNotificationService.h"
#include "platform/core/ScriptedHttpClient.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/core/Xoshiro.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlWindow.h"
#include "slots/engine/SlotGamePage.h"

namespace {

using namespace vs;

enum class Waiting { idleLobby, reelsSpinning, winWaiting, afterLostDoubleUp };

constexpr int kLumarel = 1;
constexpr int kAutoPlayIndex = 17;
constexpr int kSpinIndex = 7;
constexpr int kGambleIndex = 8;
constexpr int kRedIndex = 2;

// The app started on the virtual clock, drawn into an off-screen window.
struct Scene {
    VirtualEventLoop loop;
    XoshiroRandom random{7};
    CapturingLog log;
    MemoryStore store{loop};
    ScriptedHttpClient http{loop};
    RecordingNotificationService notifications;
    RecordingAudio audio{loop, soundCueLengthMs};
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<AppShell> shell;
    std::int64_t refreshes = 0;
    long long painted = 0;

    Scene(int w, int h) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        initSdl(SDL_INIT_VIDEO);
        http.setFallback(ScriptedAnswer::body("1700000000"));
        SdlWindowOptions wo;
        wo.width = w;
        wo.height = h;
        wo.hidden = true;
        wo.vsync = false;
        {
            SdlLeakIgnore systemLibraries;
            window = std::make_unique<SdlWindow>(loop, wo);
        }
        // As on a screen: the reels at speed are smeared.
        window->renderer().motionBlur = true;
        shell = std::make_unique<AppShell>(Services::of(loop, random, log, store, http, notifications, audio,
                                                        "memory", ScreenSize{w, h}));
        VarentoSlotsAndroid& app = shell->build(window->stage().root());
        loop.runPendingUntil([&] { return app.isStarted(); }, 10000);
        refresh(30);
    }
    ~Scene() {
        shell->end();
        window.reset();
    }
    GameClient& client() { return *shell->app()->gameClient(); }
    // Symbols of the reels whose win picture plays.
    int pulsing() {
        int n = 0;
        if (SlotGamePage* p = page())
            for (int reel = 0; reel < 5; ++reel)
                for (int k = 0; k < 4; ++k)
                    if (Clip* anim = p->symbolClip(reel, k)->childAt(0); anim && anim->isPlaying()) ++n;
        return n;
    }
    SlotGamePage* page() { return dynamic_cast<SlotGamePage*>(client().pageLoader().current()); }
    // Refreshes at 60 Hz: 17, 17 and 16 ms of the clock, a frame after each.
    void refresh(int times = 1) {
        for (int i = 0; i < times; ++i) {
            loop.advance(refreshes % 3 == 2 ? 16 : 17);
            ++refreshes;
            if (window->renderer().render()) painted += window->renderer().lastPaintedPixels();
        }
    }
    // One measured refresh, on its own so that an instruction counter can be
    // told to count only these (RefreshCounted, below).
    [[gnu::noinline]] void measuredRefresh() { refresh(); }
    template <class Cond>
    bool refreshUntil(Cond cond, int limit = 100000) {
        for (int i = 0; i < limit && !cond(); ++i) refresh();
        return cond();
    }

    bool enter(Waiting state) {
        if (state == Waiting::idleLobby) return true;
        Terminal& terminal = client().terminal();
        InputInterface& bank = client().inputInterface();
        terminal.setCredits(1000000000);
        client().initGame(kLumarel);
        SlotGamePage* p = page();
        if (!p) return false;
        refresh(60);
        if (state == Waiting::reelsSpinning) {
            // A pool that pays nothing: every spin lands without a win and auto play goes on.
            terminal.maxWin = -1e15;
            bank.ctrlInput(kAutoPlayIndex);
            refresh(180);
            return p->autoPlay();
        }
        // A win of at least three symbols, as most are; smaller ones are taken.
        // (Its symbols pulse one at a time while it waits: the run's length tells.)
        auto threeOrMore = [p] {
            for (const WinAction& a : p->winActions())
                if (a.slots >= 3) return true;
            return false;
        };
        for (int spins = 0; spins < 500 && !(p->gameStatus() == GameStatus::winWaits && threeOrMore()); ++spins) {
            bank.ctrlInput(kSpinIndex);
            refreshUntil([p] { return p->gameStatus() != GameStatus::busy; });
        }
        if (p->gameStatus() != GameStatus::winWaits) return false;
        refresh(60);
        if (state == Waiting::winWaiting) return true;
        bank.ctrlInput(kGambleIndex);
        refreshUntil([p] { return p->gameStatus() == GameStatus::gamble; });
        const double pool = terminal.maxWin;
        terminal.maxWin = 0;  // a doubled win the pool cannot pay is lost
        bank.ctrlInput(kRedIndex);
        refreshUntil([p] { return p->gameStatus() == GameStatus::idle; });
        terminal.maxWin = pool;
        refresh(60);
        return true;
    }
};

void Refresh(benchmark::State& state) {
    const auto waiting = static_cast<Waiting>(state.range(0));
    Scene scene(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    if (!scene.enter(waiting)) {
        state.SkipWithError("the state was not reached");
        return;
    }
    scene.painted = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        scene.measuredRefresh();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["cpu_at_60hz"] = 100.0 * seconds / n * 60.0;
    state.counters["painted_px"] = static_cast<double>(scene.painted) / n;
    state.counters["pulsing"] = scene.pulsing();
    static const char* names[] = {"idle lobby", "reels spinning", "win waiting", "after lost double-up"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(Refresh)
    ->ArgsProduct({{0, 1, 2, 3}, {1280}, {720}})
    ->ArgsProduct({{0, 1, 2, 3}, {1920}, {1080}})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// The same states for exactly 120 refreshes (two seconds of the display), for
// an instruction counter, which the machine's load does not disturb: run
// under valgrind --tool=callgrind --toggle-collect='*measuredRefresh*' with
// --benchmark_filter='RefreshCounted/1/1920/', it counts the instructions of
// 120 refreshes of the spinning reels at 1920x1080.
void RefreshCounted(benchmark::State& state) { Refresh(state); }
BENCHMARK(RefreshCounted)
    ->ArgsProduct({{0, 1, 2, 3}, {1280}, {720}})
    ->ArgsProduct({{0, 1, 2, 3}, {1920}, {1080}})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(120);

}  // namespace

BENCHMARK_MAIN();
