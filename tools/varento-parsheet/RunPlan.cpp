/*
 * Turns a plan's session count into a number of chart points, and boils a game's tables down to
 * one hex string that a result can carry. The hash depends on the order of the add calls as much
 * as on the values, so reordering them changes it for an unchanged game.
 */
#include "RunPlan.h"

#include <algorithm>
#include <cstdio>

namespace vs::parsheet {

int RunPlan::checkpointsPerSession() const {
    const std::int64_t s = std::max<std::int64_t>(1, sessions());
    // Rounds 256 / s up: 10 sessions give 26 points each, 1000 give 1, and a single one is capped
    // at 64.
    return static_cast<int>(std::clamp<std::int64_t>((256 + s - 1) / s, 1, 64));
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
        // The length goes in first, so rows {1,2},{3} and {1},{2,3} hash differently.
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
