#include "support/ChosenDraws.h"

#include <algorithm>
#include <functional>

#include "client/Common.h"
#include "platform/core/ScriptedRandom.h"
#include "slots/engine/DoubleUpRules.h"
#include "slots/engine/StackedRules.h"

namespace vs::chosen {

namespace {

// Above the forced no-win share of every game (1 - 95 / noWinDivisor).
constexpr double kOutsideForcedShare = 0.99;

// Plays given draws back through the real draw code; a draw past the end
// answers 0 and marks the playback short.
class Playback final : public RandomContext {
public:
    explicit Playback(const Draws& d) : d_(d) {}
    double direct() override { return next(d_.direct, direct_); }
    double pooled() override { return next(d_.pooled, pooled_); }
    bool usedExactly() const { return !short_ && direct_ == d_.direct.size() && pooled_ == d_.pooled.size(); }

private:
    double next(const std::vector<double>& v, std::size_t& i) {
        if (i < v.size()) return v[i++];
        short_ = true;
        return 0.0;
    }
    const Draws& d_;
    std::size_t direct_ = 0, pooled_ = 0;
    bool short_ = false;
};

std::string listed(const int* symbols, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        if (i) s += ' ';
        s += std::to_string(symbols[i]);
    }
    return s;
}

// Row order of a column as drawn. Each row takes one of the symbols left and
// the last one left moves into its place: the top row takes the first, the
// middle row the second (still in place), the bottom row the one left.
void keepRowOrder(std::vector<double>& source) {
    source.push_back(rangeValue(0, 0, 2));
    source.push_back(rangeValue(1, 0, 1));
    source.push_back(rangeValue(0, 0, 0));
}

// Position of the first pool entry holding s, or pool.size() when none does.
int firstEntry(const std::vector<int>& pool, int s) {
    return static_cast<int>(std::find(pool.begin(), pool.end(), s) - pool.begin());
}

// A column of a stacked game: the column's stack is its top symbol, and each
// symbol is drawn at its first pool entry.
Draws stackedColumn(const StackedRules& rules, const int* col) {
    const StackedRules::Stacking& st = rules.columnStacking();
    const auto& pool = rules.slotsDistribution();
    const int base = static_cast<int>(pool.size());
    const int top = col[0];
    const int extra = rules.extraWeights()[static_cast<std::size_t>(top)];
    Draws d;
    d.pooled.push_back(rangeValue(0, 0, 99));
    d.pooled.push_back(rangeValue(std::min(firstEntry(pool, top), base - 1), 0, base - 1));
    auto& symbols = st.symbolsFromDirect ? d.direct : d.pooled;
    for (int r = 0; r < kRows; ++r) symbols.push_back(rangeValue(firstEntry(pool, col[r]), 0, base - 1 + extra));
    keepRowOrder(d.pooled);
    return d;
}

// A column of a game drawn from one weighted pool: each symbol at its first
// entry, which must lie inside the part the free-games count reaches.
bool pooledColumn(const SymbolDraw& draw, const int* col, int freeGames, Draws& d, std::string& error) {
    const auto& pool = draw.slotsDistribution();
    const int span = static_cast<int>(pool.size()) - draw.cut(freeGames);
    for (int r = 0; r < kRows; ++r) {
        const int at = firstEntry(pool, col[r]);
        if (at >= span) {
            error = "symbol " + std::to_string(col[r]) + " is never drawn with " + std::to_string(freeGames) +
                    " free games";
            return false;
        }
        d.pooled.push_back(rangeValue(at, 0, span - 1));
    }
    keepRowOrder(d.pooled);
    return true;
}

// Integer draws that make `play` answer `want`, each draw tried at its two
// ends (a chance) or at every value of a short range (a card): the draws
// are found by playing, so their order and sources are the code's own.
struct Made {
    int value, min, max;
    bool direct;
};
using Play = std::function<int(const doubleUp::RangeDraw&)>;

bool search(const Play& play, int want, std::vector<int>& prefix, std::vector<Made>& found) {
    std::vector<Made> made;
    bool beyond = false;
    const int got = play([&](int min, int max, bool direct) {
        const std::size_t i = made.size();
        int v = min;
        if (i < prefix.size()) v = prefix[i];
        else beyond = true;
        made.push_back({v, min, max, direct});
        return v;
    });
    if (!beyond) {
        if (got != want) return false;
        found = made;
        return true;
    }
    const Made& next = made[prefix.size()];
    std::vector<int> tries;
    if (next.max - next.min < 4) {
        for (int v = next.min; v <= next.max; ++v) tries.push_back(v);
    } else {
        tries = {next.min, next.max};
    }
    for (int v : tries) {
        prefix.push_back(v);
        if (search(play, want, prefix, found)) return true;
        prefix.pop_back();
    }
    return false;
}

Result drawsThatShow(const Play& play, int card) {
    Result out;
    std::vector<int> prefix;
    std::vector<Made> found;
    if (!search(play, card, prefix, found)) {
        out.error = "no draws make it show card " + std::to_string(card);
        return out;
    }
    for (const Made& m : found) (m.direct ? out.draws.direct : out.draws.pooled).push_back(rangeValue(m.value, m.min, m.max));
    return out;
}

}  // namespace

void Draws::append(const Draws& more) {
    pooled.insert(pooled.end(), more.pooled.begin(), more.pooled.end());
    direct.insert(direct.end(), more.direct.begin(), more.direct.end());
}

double rangeValue(int v, int min, int max) {
    return (static_cast<double>(v) - min + 0.5) / (static_cast<double>(max) - min + 1);
}

Result screenDraws(const GameRules& rules, const std::vector<int>& symbols, int freeGames) {
    Result out;
    const int n = rules.positions();
    const std::string game = rules.tables().name;
    if (static_cast<int>(symbols.size()) != n) {
        out.error = game + " shows " + std::to_string(n) + " symbols, not " + std::to_string(symbols.size());
        return out;
    }
    const int symbolCount = rules.tables().symbolCount();
    for (int s : symbols) {
        if (s < 0 || s >= symbolCount) {
            out.error = game + " has symbols 0 to " + std::to_string(symbolCount - 1) + ", not " + std::to_string(s);
            return out;
        }
    }
    const auto* stacked = dynamic_cast<const StackedRules*>(&rules);
    for (int reel = 0; reel < rules.reels(); ++reel) {
        const int* col = symbols.data() + reel * kRows;
        Draws d;
        if (stacked) {
            d = stackedColumn(*stacked, col);
        } else if (!pooledColumn(rules.symbolDraw(), col, freeGames, d, out.error)) {
            return out;
        }
        Playback playback(d);
        int drawn[kRows];
        rules.getRandomColumn(playback, reel, freeGames, false, drawn);
        if (!std::equal(drawn, drawn + kRows, col) || !playback.usedExactly()) {
            out.error = "reel " + std::to_string(reel + 1) + " of " + game + " never shows " + listed(col, kRows);
            return out;
        }
        out.draws.append(d);
    }
    return out;
}

namespace {
std::vector<int> shown(const GameRules& rules, const Screen& screen) {
    return std::vector<int>(screen.begin(), screen.begin() + rules.positions());
}
}  // namespace

Result screenDraws(const GameRules& rules, const Screen& screen, int freeGames) {
    return screenDraws(rules, shown(rules, screen), freeGames);
}

Result spinDraws(const GameRules& rules, const std::vector<int>& symbols, int freeGames) {
    Result screen = screenDraws(rules, symbols, freeGames);
    if (!screen.ok()) return screen;
    Result out;
    out.draws.pooled.push_back(kOutsideForcedShare);
    out.draws.append(screen.draws);
    return out;
}

Result spinDraws(const GameRules& rules, const Screen& screen, int freeGames) {
    return spinDraws(rules, shown(rules, screen), freeGames);
}

Draws forcedNoWin() { return Draws{{0.0}, {}}; }

Result doubleUpDraws(std::int64_t paid, int denomination, double maxWin, double percentage, int choice,
                     int card) {
    return drawsThatShow(
        [&](const doubleUp::RangeDraw& draw) {
            return doubleUp::guess(paid, denomination, maxWin, percentage, choice, draw).card;
        },
        card);
}

Result gambleDraws(std::int64_t stake, int denomination, double pool, double percentage, gamble::Choice choice,
                   int suit) {
    return drawsThatShow(
        [&](const doubleUp::RangeDraw& draw) {
            auto direct = [&](int min, int max) { return draw(min, max, true); };
            return gamble::play(stake, denomination, pool, percentage, choice, direct).card;
        },
        suit);
}

Result shuffleDraws(const std::vector<int>& order) {
    Result out;
    const int n = static_cast<int>(order.size());
    std::vector<int> key(order.size(), -1);
    for (int p = 0; p < n; ++p) {
        const int v = order[static_cast<std::size_t>(p)];
        if (v < 0 || v >= n || key[static_cast<std::size_t>(v)] >= 0) {
            out.error = "the order is not a permutation of 0 to " + std::to_string(n - 1);
            return out;
        }
        key[static_cast<std::size_t>(v)] = p;
    }
    // The shuffle is a sort by a random comparison: answer each comparison as
    // a sort by the wanted positions would, and the sort leaves that order.
    const auto sorted = Common::sortIndexes(n, [&](int a, int b) {
        const bool before = key[static_cast<std::size_t>(a)] < key[static_cast<std::size_t>(b)];
        out.draws.direct.push_back(before ? 0.25 : 0.75);  // randCompare: above 0.5 is "after"
        return before ? -1 : 1;
    });
    if (sorted != order) out.error = "the sort did not leave the order asked for";
    return out;
}

void queue(const Draws& draws, ScriptedRandom& direct) {
    Common::queuePooled(draws.pooled);
    direct.push(draws.direct);
}

}  // namespace vs::chosen
