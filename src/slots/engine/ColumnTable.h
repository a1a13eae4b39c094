#pragma once
// A reel's whole column from one generator value: an alias table over the
// ordered columns of the pooled draw, built from their exact chances. The
// symbol-by-symbol draw reads some six values a column (three symbols, each
// redrawn when it repeats one already drawn, and the row order) and branches
// on every redraw; this reads one and picks its entry without a branch. It
// uses the random stream differently, so only a simulation's counted rounds
// ask for it (stream 2), never a shown game.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "slots/engine/CacheLines.h"
#include "slots/engine/GameRules.h"

namespace vs {

// Aligned so that a game's tables, read by every worker, share no line with
// anything a worker writes (see CacheLines.h).
class alignas(kCacheLine) ColumnTable {
public:
    // `columns` hold every column with its chance; the chances add up to 1.
    explicit ColumnTable(const std::vector<ColumnChance>& columns);

    // The column of the 64-bit value x: its high part picks an entry, the low
    // part of the same product decides between the entry's column and its alias.
    void draw(std::uint64_t x, int* out) const {
        const unsigned __int128 m = static_cast<unsigned __int128>(x) * size_;
        const Entry& e = entries_[static_cast<std::size_t>(m >> 64)];
        const std::uint8_t* c = static_cast<std::uint64_t>(m) < e.threshold ? e.own : e.alias;
        out[0] = c[0];
        out[1] = c[1];
        out[2] = c[2];
    }

    // What draw() gives each column, added up from the entries: the table's
    // own distribution, to be held against the one it was built from.
    std::vector<ColumnChance> chances() const;

private:
    struct Entry {
        std::uint64_t threshold;  // the own column below it, of 2^64
        std::uint8_t own[4];
        std::uint8_t alias[4];
    };
    std::vector<Entry, CacheLineAllocator<Entry>> entries_;
    std::uint64_t size_ = 0;
};

// The column tables of one game, per reel and per state of its draw (see
// GameRules::drawState), built the first time a state is drawn.
class ScreenTables {
public:
    explicit ScreenTables(const GameRules& rules);
    ~ScreenTables();
    ScreenTables(const ScreenTables&) = delete;
    ScreenTables& operator=(const ScreenTables&) = delete;

    // The reels' columns at out, out + 3, ..., one generator value each.
    void drawScreen(Xoshiro256StarStar& g, int freeGames, int* out) const;
    const ColumnTable& table(int reel, int freeGames) const;
    const GameRules& rules() const { return rules_; }

private:
    struct State;
    const State& state(int freeGames) const;
    const GameRules& rules_;
    std::vector<std::unique_ptr<State>> states_;
};

}  // namespace vs
