/*
 * Adds up the running return from parts that may come in any order. Each part leaves its own
 * points, counted from its start, in one array and its totals in a single slot of another. Reading
 * the points back runs a prefix sum over those totals and adds the part's own point on top.
 */
#include "SeriesSums.h"

#include <algorithm>
#include <stdexcept>

namespace vs::parsheet {

SeriesSums::SeriesSums(const RunPlan& run)
    : run_(run), at_(run.checkpoints()), inside_(at_.size()), after_(at_.size() + 1) {}

void SeriesSums::addPart(std::int64_t first, std::int64_t last, const Tally& t) {
    const std::int64_t from = run_.spinsBefore(first), to = run_.spinsBefore(last);
    std::int64_t previous = from;
    Wide won = 0;
    for (const Checkpoint& c : t.series) {
        const auto it = std::lower_bound(at_.begin(), at_.end(), c.spin);
        // Starting from the part's first boundary, this also refuses a repeated point and one that
        // belongs to the part before.
        if (c.spin <= previous || c.spin > to || it == at_.end() || *it != c.spin)
            throw std::runtime_error("series point at spin " + std::to_string(c.spin) +
                                     " is not one of the part's checkpoints, in order");
        // Every paid spin stakes the same and no round takes anything back.
        if (c.stake != static_cast<Wide>(c.spin - from) * run_.stakePerSpin() || c.won < won || c.won > t.won)
            throw std::runtime_error("series point at spin " + std::to_string(c.spin) +
                                     " does not fit the part's stake and win");
        previous = c.spin;
        won = c.won;
        inside_[static_cast<std::size_t>(it - at_.begin())].add({c.spin - from, c.stake, c.won});
    }
    // The totals go to the first checkpoint past the part's end; one exactly at the end is already
    // the part's own point. Past the last checkpoint they land in the extra slot, which points()
    // doesn't read.
    const auto next = std::upper_bound(at_.begin(), at_.end(), to);
    after_[static_cast<std::size_t>(next - at_.begin())].add({t.paidSpins, t.stake, t.won});
}

// Slots are matched by index, so both objects must be built from the same run.
void SeriesSums::add(const SeriesSums& o) {
    for (std::size_t i = 0; i < inside_.size(); ++i) inside_[i].add(o.inside_[i]);
    for (std::size_t i = 0; i < after_.size(); ++i) after_[i].add(o.after_[i]);
}

std::vector<Checkpoint> SeriesSums::points(std::int64_t first, std::int64_t last) const {
    const std::int64_t from = run_.spinsBefore(first), to = run_.spinsBefore(last);
    std::vector<Checkpoint> out;
    Sum before;
    for (std::size_t i = 0; i < at_.size() && at_[i] <= to; ++i) {
        // With sessions of 100 spins, checkpoint 160 gets 100 spins from session 0 and 60 from
        // inside session 1, which matches its distance from the start.
        before.add(after_[i]);
        if (at_[i] <= from) continue;
        Sum s = before;
        s.add(inside_[i]);
        // A checkpoint after spins that were not played (a stopped session,
        // a missing job) would mislead: it is left out.
        if (s.spins == at_[i] - from) out.push_back({at_[i], s.stake, s.won});
    }
    return out;
}

}  // namespace vs::parsheet
