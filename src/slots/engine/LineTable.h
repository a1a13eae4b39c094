#pragma once
// A pay line's pay looked up instead of worked out. The first three symbols of
// a five-symbol line fall into a few classes of prefixes that pay alike
// whatever follows; one table gives a prefix's class, a second the pay of the
// class with the last two symbols. A three-symbol line is looked up whole.
// Built from the game's own line rule, so it pays exactly what the rule pays.

#include <cstdint>
#include <functional>
#include <vector>

#include "slots/engine/CacheLines.h"

namespace vs {

// On lines of its own: every worker reads it on every spin (see CacheLines.h).
class alignas(kCacheLine) LineTable {
public:
    // linePay(line) is the pay of a line of `reels` (3 or 5) symbols, each below `symbols`.
    using LinePay = std::function<int(const int* line)>;
    static bool fits(int reels) { return reels == 3 || reels == 5; }
    LineTable(int reels, int symbols, const LinePay& linePay);

    // The pay of the line whose symbols stand at screen[at[0]], screen[at[1]], ...
    int pay(const int* screen, const int* at) const {
        const int n = n_;
        const int head = (screen[at[0]] * n + screen[at[1]]) * n + screen[at[2]];
        if (!tailed_) return pays_[static_cast<std::size_t>(head)];
        const int tail = screen[at[3]] * n + screen[at[4]];
        return pays_[static_cast<std::size_t>(classOf_[static_cast<std::size_t>(head)] + tail)];
    }
    // Prefix classes of a five-symbol line (the size of the second table over n * n).
    int classes() const { return classes_; }

private:
    int n_;
    bool tailed_;
    int classes_ = 0;
    std::vector<std::int32_t, CacheLineAllocator<std::int32_t>> classOf_;  // per prefix: its class times n * n
    std::vector<std::int32_t, CacheLineAllocator<std::int32_t>> pays_;
};

}  // namespace vs
