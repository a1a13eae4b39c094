#pragma once
// What a par-sheet run models, fixed by its options and never by the machine:
// a number of paid spins cut into sessions (simulated terminals whose pool
// starts at the given amount), each drawing from its own stream of the seed.

#include <cstdint>
#include <string>

#include "slots/games/ShippedGames.h"

namespace vs::parsheet {

inline constexpr std::int64_t kDefaultSessionSpins = 1'000'000;
inline constexpr std::int64_t kMaxSpins = 1'000'000'000'000'000;  // 1e15
inline constexpr double kPercentage = 95;
inline constexpr int kDenomination = 10;
inline constexpr int kMaxGambleSteps = 5;

struct RunPlan {
    std::string game;
    std::uint64_t seed = 1;
    std::int64_t spins = 0;
    std::int64_t sessionLength = kDefaultSessionSpins;
    bool unlimitedPool = false;
    double pool = 20000;  // account units at each session's start
    int bet = 1;          // per line
    int lines = 0;        // 0 until resolved: the game's every line
    int gambleSteps = 0;

    std::int64_t sessions() const { return (spins + sessionLength - 1) / sessionLength; }
    std::int64_t sessionSpins(std::int64_t k) const {
        return k + 1 < sessions() ? sessionLength : spins - sessionLength * (sessions() - 1);
    }
    // Points of the running return each session records: some 256 over the run.
    int checkpointsPerSession() const;
};

// The K-th (1-based) of N equal parts of a run: sessions [first, last).
struct JobPlan {
    int index = 1;
    int count = 1;
    std::int64_t firstSession(const RunPlan& run) const { return run.sessions() * (index - 1) / count; }
    std::int64_t lastSession(const RunPlan& run) const { return run.sessions() * index / count; }
};

// FNV-1a over the game's tables that decide its figures: a run's provenance.
std::string tableHash(const GameRules& rules);

}  // namespace vs::parsheet
