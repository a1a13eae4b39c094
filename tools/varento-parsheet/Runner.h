#pragma once
// Plays a run's (or a job's) sessions on worker threads. Each session draws
// from the seed's generator jumped once per session before it, so the result
// is the same whatever the thread count.

#include <atomic>

#include "Report.h"

namespace vs::parsheet {

struct RunControl {
    int threads = 1;
    bool screenBonus = false;  // the game pays a whole-screen bonus (its exact figures say)
    bool quiet = false;
    const std::atomic<bool>* stop = nullptr;
};

// Fills sums and partial; the exact figures are the caller's.
Result runSessions(const RunPlan& run, const std::optional<JobPlan>& job, const RunControl& control, Speed& speed);

}  // namespace vs::parsheet
