// What the app thread spends on the slot page: one 40 ms reel tick of a spin
// (timer dispatch, recycling and moving twenty symbol clips) and one step of
// the win presentation (texts, line clip, cue), on the real page and art.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/AppShell.h"
#include "client/GameCatalog.h"
#include "client/GameClient.h"
#include "client/SoundCues.h"
#include "client/SoundManager.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/MemoryStore.h"
#include "platform/core/RecordingAudio.h"
#include "platform/core/RecordingNotificationService.h"
#include "platform/core/ScriptedHttpClient.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/core/Xoshiro.h"
#include "slots/games/lumarel/LumarelGame.h"

namespace {

using namespace vs;

// The frame with the Lumarel page open, on the virtual clock.
struct App {
    VirtualEventLoop loop;
    XoshiroRandom random{5};
    CapturingLog log;
    MemoryStore store{loop};
    ScriptedHttpClient http{loop};
    RecordingNotificationService notifications;
    RecordingAudio audio{loop, soundCueLengthMs};
    AppShell shell{Services::of(loop, random, log, store, http, notifications, audio, "memory", {1280, 720})};
    // Both go before the shell ends the shared instances, the frame first.
    std::unique_ptr<Account> account;
    std::unique_ptr<GameClient> client;

    App() {
        http.setFallback(ScriptedAnswer::body("1700000000"));
        account = std::make_unique<Account>(StoredAccount{}, GameCatalog::recordTypes(), RandomStreams(5));
        client = std::make_unique<GameClient>(1280, 720, *account, 14400);
        client->terminal().setCredits(2000000000);
        client->initGame(1);
    }
    LumarelGame& page() { return *dynamic_cast<LumarelGame*>(client->pageLoader().current()); }
};

void ReelTick(benchmark::State& state) {
    App app;
    LumarelGame& page = app.page();
    // A pool that the stakes never refill: every spin lands without a win.
    app.client->terminal().maxWin = -1e15;
    std::int64_t spins = 0;
    for (auto _ : state) {
        if (page.gameStatus() == GameStatus::idle) {
            state.PauseTiming();
            page.startScrolling();
            ++spins;
            state.ResumeTiming();
        }
        app.loop.advance(40);
    }
    state.counters["ticks_per_spin"] = spins ? static_cast<double>(state.iterations()) / spins : 0;
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ReelTick);

void PresentationStep(benchmark::State& state) {
    App app;
    LumarelGame& page = app.page();
    GameProperties& record = app.client->terminal().roundRecord<GameProperties>("lumarel");
    // Wild, wild, 9, 9, 9 on the middle row and two bonus symbols: line wins,
    // one with a ring, and a scatter.
    record.slots = {12, 11, 1, 2, 11, 3, 10, 9, 4, 5, 9, 12, 7, 9, 8};
    record.isTaken = false;
    record.setPaid(page.rules().getWin(page.rules().toScreen(record.slots), record.lines()) * record.betPerLine);
    auto restart = [&] {
        page.setGameStatus(GameStatus::busy);
        page.showWin();
    };
    restart();
    for (auto _ : state) {
        page.showWinAnimation();
        if (page.gameStatus() != GameStatus::busy) {
            state.PauseTiming();
            SoundManager::removeAllSounds();
            restart();
            state.ResumeTiming();
        }
    }
    state.SetLabel(std::to_string(page.winActions().size()) + " actions");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PresentationStep);

}  // namespace

BENCHMARK_MAIN();
