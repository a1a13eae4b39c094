/*
 * Fills the pay tables by running the game's line rule over every possible line, merging
 * five-symbol prefixes whose rows of pays are identical.
 */
#include "slots/engine/LineTable.h"

#include <cassert>
#include <map>

namespace vs {

LineTable::LineTable(int reels, int symbols, const LinePay& linePay) : n_(symbols), tailed_(reels == 5) {
    assert(fits(reels));
    const int n = symbols;
    const int heads = n * n * n;
    int line[5] = {};
    if (!tailed_) {
        pays_.resize(static_cast<std::size_t>(heads));
        for (int h = 0; h < heads; ++h) {
            line[0] = h / (n * n), line[1] = h / n % n, line[2] = h % n;
            pays_[static_cast<std::size_t>(h)] = linePay(line);
        }
        return;
    }
    // Two prefixes share a class when they pay the same after every tail.
    const int tails = n * n;
    std::map<std::vector<std::int32_t>, int> classes;
    classOf_.resize(static_cast<std::size_t>(heads));
    std::vector<std::int32_t> row(static_cast<std::size_t>(tails));
    for (int h = 0; h < heads; ++h) {
        line[0] = h / (n * n), line[1] = h / n % n, line[2] = h % n;
        for (int t = 0; t < tails; ++t) {
            line[3] = t / n, line[4] = t % n;
            row[static_cast<std::size_t>(t)] = linePay(line);
        }
        // Classes are numbered in order of first appearance, matching the order in which their
        // rows are appended to pays_.
        auto [it, added] = classes.try_emplace(row, classes_);
        if (added) {
            pays_.insert(pays_.end(), row.begin(), row.end());
            ++classes_;
        }
        // Stored already multiplied, so pay() just adds the tail: with 10 symbols, class 2 starts
        // at 200.
        classOf_[static_cast<std::size_t>(h)] = it->second * tails;
    }
}

}  // namespace vs
