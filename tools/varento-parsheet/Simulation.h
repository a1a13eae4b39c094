#pragma once
// One simulated terminal: a fresh round record and ledger whose pool starts
// at the run's amount, playing the session's paid spins through the engine the
// app plays with (bet, outcome control, free games, double-up, take).

#include <atomic>
#include <cstdint>

#include "RunPlan.h"
#include "Tally.h"
#include "platform/core/Xoshiro.h"
#include "slots/engine/ColumnTable.h"

namespace vs::parsheet {

// What the workers publish while they run, for the progress line.
struct Progress {
    std::atomic<std::int64_t> spins{0};
    std::atomic<double> stake{0};
    std::atomic<double> won{0};
};

struct SessionContext {
    const GameEntry& game;
    const RunPlan& run;
    bool screenBonus = false;  // the game pays a whole-screen bonus, split out of the line wins
    const std::atomic<bool>* stop = nullptr;
    Progress* progress = nullptr;
    const ScreenTables* screens = nullptr;  // stream 2's column tables; nullptr for stream 1
};

// Plays session `index` from its own stream; a raised stop flag ends it early.
Tally runSession(const SessionContext& ctx, std::int64_t index, const Xoshiro256StarStar& stream);

}  // namespace vs::parsheet
