/*
 * Builds alias tables that turn one 64-bit value into a reel's column, and keeps a set of them for
 * each draw state of a game. drawScreen() gets its set from state(), where the first caller builds
 * it from the rules' column distributions while other threads wait; from then on it is only read.
 * chances() works backwards from the entries to the distribution they really give.
 */
#include "slots/engine/ColumnTable.h"

#include <atomic>
#include <cassert>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>

namespace vs {

namespace {

// p of 2^64, p in [0, 1]; 1 (or a rounding up to it) keeps the own column always.
std::uint64_t thresholdOf(double p) {
    const double t = std::ldexp(p, 64);
    // 2^64 itself does not fit in 64 bits and casting it would be undefined, so it is capped; p =
    // 0.5 gives 2^63.
    if (t >= 0x1.0p64) return std::numeric_limits<std::uint64_t>::max();
    return t <= 0 ? 0 : static_cast<std::uint64_t>(t);
}

void put(std::uint8_t* to, const Column& c) {
    for (int k = 0; k < kRows; ++k) {
        assert(c[static_cast<std::size_t>(k)] >= 0 && c[static_cast<std::size_t>(k)] < 256);
        to[k] = static_cast<std::uint8_t>(c[static_cast<std::size_t>(k)]);
    }
    to[kRows] = 0;
}

Column columnOf(const std::uint8_t* c) { return {c[0], c[1], c[2]}; }

}  // namespace

ColumnTable::ColumnTable(const std::vector<ColumnChance>& columns) {
    // Vose's alias method: every entry holds 1/n of the chance, split between
    // its own column and one whose chance is above the mean.
    const std::size_t n = columns.size();
    assert(n > 0);
    size_ = n;
    double total = 0;
    for (const ColumnChance& c : columns) total += c.p;
    std::vector<double> scaled(n);
    std::vector<std::size_t> small, large;
    entries_.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        // Scaled so that the mean is 1: chances 0.25 and 0.75 become 0.5 and 1.5. Entry 0 then
        // keeps its own column below 2^63 and takes entry 1's from there on, which leaves entry 1
        // at exactly 1.
        scaled[i] = columns[i].p * static_cast<double>(n) / total;
        (scaled[i] < 1 ? small : large).push_back(i);
        // The test in draw() is a strict "below", which the largest value fails even here; with
        // the alias starting as the own column, that makes no difference.
        entries_[i].threshold = std::numeric_limits<std::uint64_t>::max();
        put(entries_[i].own, columns[i].column);
        put(entries_[i].alias, columns[i].column);
    }
    while (!small.empty() && !large.empty()) {
        const std::size_t s = small.back(), l = large.back();
        small.pop_back();
        entries_[s].threshold = thresholdOf(scaled[s]);
        put(entries_[s].alias, columns[l].column);
        // The large entry has given away what entry s lacked; if less than 1 remains, it needs
        // filling in its turn.
        scaled[l] -= 1 - scaled[s];
        if (scaled[l] < 1) {
            large.pop_back();
            small.push_back(l);
        }
    }
    // What is left in either list holds 1 up to rounding: its own column always.
}

std::vector<ColumnChance> ColumnTable::chances() const {
    std::map<Column, double> p;
    const double n = static_cast<double>(size_);
    for (const Entry& e : entries_) {
        const double own = std::ldexp(static_cast<double>(e.threshold), -64);
        p[columnOf(e.own)] += own / n;
        p[columnOf(e.alias)] += (1 - own) / n;
    }
    std::vector<ColumnChance> out;
    for (const auto& [column, chance] : p)
        if (chance > 0) out.push_back({column, chance});
    return out;
}

struct alignas(kCacheLine) ScreenTables::State {
    std::once_flag once;
    std::atomic<bool> ready{false};
    std::vector<ColumnTable> distinct;  // reels with the same columns share one
    std::array<const ColumnTable*, kMaxReels> reel{};
};

ScreenTables::ScreenTables(const GameRules& rules) : rules_(rules) {
    // Every state is allocated here, so the vector itself does not change while threads index it.
    for (int s = 0; s < rules.drawStates(); ++s) states_.push_back(std::make_unique<State>());
}

ScreenTables::~ScreenTables() = default;

const ScreenTables::State& ScreenTables::state(int freeGames) const {
    const int index = rules_.drawState(freeGames);
    assert(index >= 0 && index < static_cast<int>(states_.size()));
    State& s = *states_[static_cast<std::size_t>(index)];
    // Pairs with the release store below: a thread that sees ready set also sees the finished
    // tables.
    if (s.ready.load(std::memory_order_acquire)) return s;
    std::call_once(s.once, [&] {
        std::vector<std::vector<ColumnChance>> seen;
        std::vector<int> tableOf;
        for (int r = 0; r < rules_.reels(); ++r) {
            // Built with the first caller's freeGames, so all counts that map to one draw state
            // must share the same distributions.
            std::vector<ColumnChance> d = rules_.columnDistribution(r, freeGames);
            int found = -1;
            for (std::size_t k = 0; k < seen.size() && found < 0; ++k) {
                bool same = seen[k].size() == d.size();
                for (std::size_t i = 0; same && i < d.size(); ++i)
                    same = seen[k][i].column == d[i].column && seen[k][i].p == d[i].p;
                if (same) found = static_cast<int>(k);
            }
            if (found < 0) {
                found = static_cast<int>(seen.size());
                seen.push_back(std::move(d));
            }
            tableOf.push_back(found);
        }
        s.distinct.reserve(seen.size());  // the reels point into it
        for (const auto& d : seen) s.distinct.emplace_back(d);
        // Pointers are taken only after the last table is added, since growth of the vector could
        // move them.
        for (int r = 0; r < rules_.reels(); ++r)
            s.reel[static_cast<std::size_t>(r)] = &s.distinct[static_cast<std::size_t>(tableOf[static_cast<std::size_t>(r)])];
        s.ready.store(true, std::memory_order_release);
    });
    return s;
}

const ColumnTable& ScreenTables::table(int reel, int freeGames) const {
    return *state(freeGames).reel[static_cast<std::size_t>(reel)];
}

void ScreenTables::drawScreen(Xoshiro256StarStar& g, int freeGames, int* out) const {
    const State& s = state(freeGames);
    Xoshiro256StarStar local = g;  // in registers for the screen
    const int reels = rules_.reels();
    for (int r = 0; r < reels; ++r) s.reel[static_cast<std::size_t>(r)]->draw(local.next(), out + r * kRows);
    // Without this write-back the next screen would repeat the same generator values.
    g = local;
}

}  // namespace vs
