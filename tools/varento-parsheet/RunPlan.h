#pragma once
// What a par-sheet run models, fixed by its options and never by the machine:
// a number of paid spins cut into sessions (simulated terminals whose pool
// starts at the given amount), each drawing from its own stream of the seed.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "slots/games/ShippedGames.h"

namespace vs::parsheet {

inline constexpr std::int64_t kDefaultSessionSpins = 1'000'000;
inline constexpr std::int64_t kMaxSpins = 1'000'000'000'000'000;  // 1e15
inline constexpr double kPercentage = 95;
inline constexpr int kDenomination = 10;
inline constexpr int kMaxGambleSteps = 5;
// How a run reads its random stream. 1: each symbol drawn from the pool and
// the row order after it, as the game draws; 2: each reel's column from one
// value, by a table of the columns' exact chances (the same distribution, other
// sums for the same seed).
inline constexpr int kDefaultStream = 2;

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
    int stream = kDefaultStream;

    std::int64_t sessions() const { return (spins + sessionLength - 1) / sessionLength; }
    std::int64_t sessionSpins(std::int64_t k) const {
        return k + 1 < sessions() ? sessionLength : spins - sessionLength * (sessions() - 1);
    }
    // The run's paid spins before session k (k up to sessions()).
    std::int64_t spinsBefore(std::int64_t k) const { return std::min(spins, k * sessionLength); }
    // Display credits staked on each paid spin.
    std::int64_t stakePerSpin() const { return static_cast<std::int64_t>(bet) * lines; }
    // Where the running return is recorded, counted in the run's paid spins:
    // 1 to 9, then 24 steps a decade (1.0, 1.1, 1.2, ... 9.1), and the run's
    // last spin; some 360 points however long the run.
    std::vector<std::int64_t> checkpoints() const;
    // Those that fall in session k, in order.
    std::vector<std::int64_t> checkpointsIn(std::int64_t k) const;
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
