/*
 * Picks the paid spins at which a run's return is recorded and boils a game's tables down to a
 * hash. The checkpoint list follows from the spin count alone, and each session takes its slice of
 * it by its range of paid spins. The hash is one running state, so the order of the values fed in
 * is part of the result.
 */
#include "RunPlan.h"

#include <algorithm>
#include <cstdio>

namespace vs::parsheet {

std::vector<std::int64_t> RunPlan::checkpoints() const {
    // A log scale shows how the return settles from the first spin on, and
    // whole numbers keep the points the same on every machine.
    static constexpr int kSteps[] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                     33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    std::vector<std::int64_t> at;
    for (std::int64_t s = 1; s < 10 && s < spins; ++s) at.push_back(s);
    // With 250 spins, scales 1 and 10 run, giving 10 to 91 and then 100 to 240. The strict
    // comparison leaves the last spin to the push below, so it appears once.
    for (std::int64_t scale = 1; scale <= spins / 10; scale *= 10)
        for (int step : kSteps)
            if (step * scale < spins) at.push_back(step * scale);
    at.push_back(spins);
    return at;
}

std::vector<std::int64_t> RunPlan::checkpointsIn(std::int64_t k) const {
    const std::vector<std::int64_t> all = checkpoints();
    // A checkpoint on a session's last spin belongs to that session: with sessions of 100 spins,
    // 100 falls in session 0 and 110 in session 1.
    const auto from = std::upper_bound(all.begin(), all.end(), spinsBefore(k));
    const auto to = std::upper_bound(from, all.end(), spinsBefore(k + 1));
    return {from, to};
}

namespace {
struct Fnv {
    std::uint64_t h = 0xcbf29ce484222325ull;
    void add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(v >> (8 * i)) & 0xff;
            h *= 0x100000001b3ull;
        }
    }
    template <class C>
    void addAll(const C& c) {
        // The length goes in first, so that rows {1, 2}, {3} and {1}, {2, 3} hash differently.
        add(static_cast<std::int64_t>(c.size()));
        for (const auto& x : c) add(x);
    }
};
}  // namespace

std::string tableHash(const GameRules& rules) {
    const GameTables& t = rules.tables();
    Fnv f;
    for (std::int64_t v : {std::int64_t{t.reels}, std::int64_t{t.rows}, std::int64_t{t.wildSlotIndex},
                           std::int64_t{t.bonusSlotIndex}, std::int64_t{t.scatterSlotIndex},
                           std::int64_t{t.freeGames}, std::int64_t{t.bonusMulti}, std::int64_t{t.bonusSlotAdd},
                           std::int64_t{t.bonusDistribution}, std::int64_t{t.randTopSlot},
                           std::int64_t{t.prevalencePercentage}, static_cast<std::int64_t>(t.noWinDivisor * 1e6)})
        f.add(v);
    for (const auto& row : t.payTable) f.addAll(row);
    for (const auto& row : t.payLines) f.addAll(row);
    f.addAll(t.distributionArray);
    f.addAll(t.topSlotsDistributionArray);
    f.addAll(t.prevalentDistributionArray);
    f.addAll(t.selectableLines);
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(f.h));
    return buf;
}

}  // namespace vs::parsheet
