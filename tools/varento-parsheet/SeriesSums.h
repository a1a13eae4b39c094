#pragma once
// The running return of a run, or of a job, added up from its parts in any
// order: each part (a session, or a job read back) gives its own points and
// its totals, and every checkpoint after the part takes the totals. Its size
// is the run's checkpoints, however many parts are added.

#include <cstdint>
#include <vector>

#include "RunPlan.h"
#include "Tally.h"

namespace vs::parsheet {

class SeriesSums {
public:
    explicit SeriesSums(const RunPlan& run);
    // Adds sessions [first, last) whose sums are t, t.series their own points.
    // Throws std::runtime_error for a point that is not one of theirs.
    void addPart(std::int64_t first, std::int64_t last, const Tally& t);
    void add(const SeriesSums& o);
    // The checkpoints of sessions [first, last) whose every spin since the
    // first session's was added: stake and win from there.
    std::vector<Checkpoint> points(std::int64_t first, std::int64_t last) const;

private:
    struct Sum {
        std::int64_t spins = 0;
        Wide stake = 0, won = 0;
        void add(const Sum& o) {
            spins += o.spins;
            stake += o.stake;
            won += o.won;
        }
    };
    RunPlan run_;
    std::vector<std::int64_t> at_;
    std::vector<Sum> inside_;  // from the part the checkpoint falls in
    std::vector<Sum> after_;   // from parts ending before it, kept as differences
};

}  // namespace vs::parsheet
