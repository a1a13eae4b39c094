// Cost of the slot engine's hot paths: one screen drawn and scored, and the
// worst spin the outcome control can meet (every searched screen refused).

#include <benchmark/benchmark.h>

#include "slots/engine/OutcomeControl.h"
#include "slots/engine/RandomContext.h"
#include "slots/engine/SlotRound.h"
#include "slots/games/ShippedGames.h"
#include "slots/games/lumarel/LumarelProperties.h"
#include "slots/games/lumarel/LumarelTables.h"

namespace {

using namespace vs;

void ScreenDrawnAndScored(benchmark::State& state) {
    const GameEntry& game = shippedGames()[static_cast<std::size_t>(state.range(0))];
    const GameRules& rules = game.rules();
    SimRandomContext rng(42);
    Screen s{};
    const int lines = rules.lineCount();
    for (auto _ : state) {
        rules.getRandomSlots(rng, 0, false, s);
        benchmark::DoNotOptimize(rules.getWin(s, lines, 0));
    }
    state.SetLabel(std::string(game.key));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ScreenDrawnAndScored)->DenseRange(0, 5);

// A pool below the cheapest possible free spin: all 1001 screens are drawn,
// scored and refused, then the no-win screen is drawn.
void WorstCaseSpin(benchmark::State& state) {
    const GameRules& rules = lumarelRules();
    SimRandomContext rng(7);
    LumarelProperties record(nullptr, rng);
    for (auto _ : state) {
        record.freeGames = 15;
        record.freeGame = 1;
        record.setPaid(1000);
        const SpinOutcome out = getScrollingGameResult(rules, record, 1.0, 95, 10, rng);
        benchmark::DoNotOptimize(out);
        if (!out.fallback) state.SkipWithError("the search was not exhausted");
    }
}
BENCHMARK(WorstCaseSpin)->Unit(benchmark::kMicrosecond);

// A paid spin as the game plays it (0: every no-win screen drawn) and as the par
// sheet simulates it (1: a forced or refused no-win result counted, not drawn).
void PaidSpin(benchmark::State& state) {
    const GameRules& rules = lumarelRules();
    SimRandomContext rng(9);
    LumarelProperties record(nullptr, rng);
    const NoWinScreens noWin = state.range(0) ? NoWinScreens::skip : NoWinScreens::draw;
    for (auto _ : state) {
        record.freeGames = 0;
        benchmark::DoNotOptimize(getScrollingGameResult(rules, record, 1e12, 95, 10, rng, noWin));
    }
    state.SetLabel(state.range(0) ? "simulated" : "game");
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(PaidSpin)->Arg(0)->Arg(1);

// A whole paid round through the round model as the par sheet steps it: bet,
// result, free games, take, on an account that only holds its money.
void SimulatedRound(benchmark::State& state) {
    struct Ledger {
        std::int64_t credits_ = 0;
        double maxWin = 1e12;
        double percentage = 95;
        int denomination = 10;
        std::int64_t credits() const { return credits_; }
        void setCredits(std::int64_t v) { credits_ = v; }
    } ledger;
    const GameRules& rules = lumarelRules();
    SimRandomContext rng(11);
    LumarelProperties record(nullptr, rng);
    SlotRound<Ledger> round(rules, record, ledger, rng, RoundDraws::counted);
    for (auto _ : state) {
        ledger.credits_ = 90;
        round.spin();
        while (record.freeSpinPending()) round.spin();
        if (round.bonusRunning()) round.endBonus();
        benchmark::DoNotOptimize(round.take());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(SimulatedRound);

}  // namespace

BENCHMARK_MAIN();
