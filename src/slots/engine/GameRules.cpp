/*
 * Draws the screens of one slot game and scores them. The constructor turns the table set into
 * lookup arrays: pays_ by symbol and count, linePositions_ as indices into a Screen, scatterPays_
 * by count. getRandomSlots fills a Screen reel after reel, kRows entries each, and getWin and
 * getWinList read it back through those arrays. Both rest on getLineWin, directly or through
 * tables built on first use, so the total and the listed line wins follow one rule. Games change
 * behaviour by overriding the virtual methods.
 */
#include "slots/engine/GameRules.h"

#include <algorithm>
#include <cassert>

#include "slots/engine/ColumnTable.h"

namespace vs {

GameRules::GameRules(GameTables tables) : GameRules(std::move(tables), Options{}) {}

GameRules::GameRules(GameTables tables, Options options)
    : tables_(std::move(tables)), options_(std::move(options)) {
    assert(tables_.reels >= 1 && tables_.reels <= kMaxReels && tables_.rows == kRows);
    pays_.reserve(tables_.payTable.size() * 5);
    for (const auto& row : tables_.payTable) pays_.insert(pays_.end(), row.begin(), row.end());
    for (const auto& line : tables_.payLines) {
        std::array<int, kMaxReels> pos{};
        // Screens are stored by reel, so with three rows a line crossing row 1 on reel 2 reads
        // index 2 * 3 + 1 = 7.
        for (int r = 0; r < tables_.reels; ++r) pos[static_cast<std::size_t>(r)] = r * kRows + line[static_cast<std::size_t>(r)];
        linePositions_.push_back(pos);
    }
    // Needs pays_ filled. Counting starts at 1 because pay(symbol, 0) would land on the entry
    // before the symbol's row; scatterPays_[0] keeps its 0.
    if (scatter() >= 0)
        for (int c = 1; c <= 5; ++c) scatterPays_[static_cast<std::size_t>(c)] = pay(scatter(), c);
    if (tables_.bonusSlotIndex >= 0 && !tables_.distributionArray.empty())
        draw_.emplace(tables_, options_.tail, options_.bonusOnEvenReelsOnly);
}

const SymbolDraw& GameRules::symbolDraw() const {
    assert(draw_ && "this game does not draw from a bonus-tailed pool");
    return *draw_;
}

int GameRules::getRandomSlot(RandomContext& rng, SymbolList exclusion, int reel, int freeGames,
                             bool direct) const {
    return symbolDraw().getRandomSlot(rng, exclusion, reel, freeGames, direct);
}

void GameRules::getRandomColumn(RandomContext& rng, int reel, int freeGames, bool direct,
                                int* out) const {
    symbolDraw().getRandomColumn(rng, reel, freeGames, direct, out);
}

void GameRules::getRandomSlots(RandomContext& rng, int freeGames, bool direct, Screen& out) const {
    if (Xoshiro256StarStar* g = rng.fastGenerator()) {
        // The tables hold the pooled draw's columns; a direct draw (a stacked
        // game's no-win screen ignores its stacks) goes symbol by symbol.
        if (const ScreenTables* t = rng.screenTables(); t && !direct) {
            assert(&t->rules() == this && "the tables of another game");
            return t->drawScreen(*g, freeGames, out.data());
        }
        // A game that clears poolColumns_ must not take this shortcut, which would bypass its
        // getRandomColumn override.
        if (draw_ && poolColumns_) return draw_->drawScreen(*g, tables_.reels, freeGames, out.data());
    }
    for (int r = 0; r < tables_.reels; ++r) getRandomColumn(rng, r, freeGames, direct, out.data() + r * kRows);
}

void GameRules::getRandomNullSlots(RandomContext& rng, Screen& out) const {
    // One screen in two or three qualifies; a thousand misses in a row means the
    // source is degenerate (a scripted test source), and a private generator
    // finishes the draw so that the caller still gets a proper no-win screen.
    constexpr int kAttempts = 1000;
    for (int i = 0; i < kAttempts; ++i) {
        getRandomSlots(rng, 0, true, out);
        if (isNullScreen(out)) return;
    }
    SimRandomContext own(0x6E756C6Cull);
    // This loop has no limit, so an isNullScreen override must accept some screen that the direct
    // draw can produce.
    do getRandomSlots(own, 0, true, out);
    while (!isNullScreen(out));
}

std::vector<int> GameRules::getRandomNullSlots(RandomContext& rng) const {
    Screen s{};
    getRandomNullSlots(rng, s);
    // Only the positions in use are returned: 9 entries for three reels of three rows.
    return {s.begin(), s.begin() + positions()};
}

bool GameRules::isNullScreen(const Screen& screen) const {
    // Every line of the game is scored, not just those played, so the screen pays nothing whatever
    // line count the player chose.
    return getWin(screen, lineCount(), 0) == 0;
}

// With wildFactor 2, the line wild, A, A, C offers the wild at count 1, then A doubled at counts 2
// and 3, and stops at C. The best offer wins, and on equal pay the longer run.
LineResult GameRules::getLineWin(const int* line, int freeGames) const {
    return referenceLine([line](int j) { return line[j]; }, freeGames);
}

LineResult GameRules::lineWinOf(const Screen& screen, int lineIndex, int freeGames) const {
    // Only the first reels() entries are filled, so a getLineWin override must not read past them.
    int line[kMaxReels];
    const auto& pos = linePositions_[static_cast<std::size_t>(lineIndex)];
    for (int r = 0; r < tables_.reels; ++r) line[r] = screen[static_cast<std::size_t>(pos[static_cast<std::size_t>(r)])];
    return getLineWin(line, freeGames);
}

// Run once from lineTable() on the first scoring. In the constructor the virtual getLineWin would
// not yet reach a derived game's override.
void GameRules::buildLineTables() const {
    constexpr int kMostSymbols = 16;  // 16^3 prefixes, 16^2 tails each
    // Leaving here keeps both pointers null, and lineTable() then sends getWin and linePay to
    // lineWinOf.
    if (!LineTable::fits(tables_.reels) || tables_.symbolCount() > kMostSymbols) return;
    for (int f = 0; f < 2; ++f)
        lineTables_[f] = std::make_unique<LineTable>(tables_.reels, tables_.symbolCount(),
                                                     [this, f](const int* line) { return getLineWin(line, f).pay; });
    // Stored last, with release order: a thread that reads true also sees both finished tables.
    lineTablesReady_.store(true, std::memory_order_release);
}

int GameRules::countSymbol(const Screen& screen, int symbol) const {
    int c = 0;
    for (int p = 0; p < positions(); ++p) c += screen[static_cast<std::size_t>(p)] == symbol;
    return c;
}

// Counts reels, not symbols: two bonus symbols on one reel count once. applyTrigger and
// showMultiplier depend on that.
int GameRules::reelsShowing(const Screen& screen, int symbol) const {
    int c = 0;
    for (int r = 0; r < tables_.reels; ++r) {
        const int* col = screen.data() + r * kRows;
        c += (col[0] == symbol) | (col[1] == symbol) | (col[2] == symbol);
    }
    return c;
}

// The result is in bets per line, and `lines` must not exceed lineCount(). The scatter pays once
// per played line: a pay of 5 on 9 lines adds 45. More than five scatters pay as five.
int GameRules::getWin(const Screen& screen, int lines, int freeGames) const {
    int total = 0;
    const int sc = scatter();
    if (sc >= 0) {
        int c = 0;
        if (positions() == kMaxPositions) {
            // A fixed count the compiler can do in a few wide compares.
            for (int p = 0; p < kMaxPositions; ++p) c += screen[static_cast<std::size_t>(p)] == sc;
        } else {
            c = countSymbol(screen, sc);
        }
        // By count, none included: no branch on whether the scatter is there.
        total = scatterPays_[static_cast<std::size_t>(std::min(c, 5))] * lines;
    }
    if (const LineTable* table = lineTable(freeGames)) {
        for (int l = 0; l < lines; ++l) total += table->pay(screen.data(), linePositions_[static_cast<std::size_t>(l)].data());
    } else {
        for (int l = 0; l < lines; ++l) total += lineWinOf(screen, l, freeGames).pay;
    }
    return total;
}

WinList GameRules::getWinList(const Screen& screen, int lines, int betPerLine, int multiplier,
                              int freeGames) const {
    WinList list;
    // Widened before multiplying so that the product is formed in 64 bits. A bet of 5 at
    // multiplier 3 gives 15, and a line pay of 20 then wins 300.
    const std::int64_t unit = static_cast<std::int64_t>(betPerLine) * multiplier;
    for (int l = 0; l < lines; ++l) {
        // Uses lineWinOf rather than the faster linePay because the action also needs the symbol
        // and the run length.
        const LineResult r = lineWinOf(screen, l, freeGames);
        if (r.pay <= 0) continue;
        list.actions.push_back({WinType::line, l + 1, r.pay * unit, r.symbol, r.count});
        for (int k = 0; k < r.count; ++k)
            list.labels[static_cast<std::size_t>(position(l, k))] = static_cast<std::uint8_t>(lineLabel(r.count));
    }
    const int sc = scatter();
    if (sc >= 0) {
        const int c = std::min(countSymbol(screen, sc), 5);
        if (c > 0 && pay(sc, c) > 0) {
            list.actions.push_back({WinType::scatter, -1, pay(sc, c) * lines * unit, -1, c});
            // Runs after the lines, so a scatter's label replaces a line's label at the same
            // position.
            for (int p = 0; p < positions(); ++p)
                if (screen[static_cast<std::size_t>(p)] == sc) list.labels[static_cast<std::size_t>(p)] = 1;
        }
    }
    list.totalWin = getWin(screen, lines, freeGames) * unit;
    return list;
}

int GameRules::showMultiplier(const GameProperties& record) const {
    if (record.freeGames <= 0) return 1;
    const Screen s = toScreen(record.slots);
    // Recognises the paid spin that triggered the bonus. A later award adds to the count, say from
    // 10 to 20, so that spin no longer matches and keeps bonusMulti.
    if (record.freeGames == tables_.freeGames && reelsShowing(s, tables_.bonusSlotIndex) > 2) return 1;
    return tables_.bonusMulti;
}

int GameRules::cueIndex(const WinAction& action) const {
    // Scatter actions carry -1 as their symbol, so the row comes from the tables.
    const int row = action.type == WinType::line ? action.slot : scatter();
    if (row < 0 || action.slots < 1 || action.slots > 5) return -1;
    return tables_.combsTimeoutIndexes[static_cast<std::size_t>(row)][static_cast<std::size_t>(action.slots - 1)];
}

int GameRules::ringCueIndex(const WinAction& action) const {
    const std::int64_t win = action.win;
    // Tested from the highest threshold down: 2500 fails the first test, passes the second and
    // gets the middle cue.
    if (win >= 10000) return tables_.ringCueIndexes[2];
    if (win >= 1000) return tables_.ringCueIndexes[1];
    if (win >= 100) return tables_.ringCueIndexes[0];
    return -1;
}

bool GameRules::applyTrigger(GameProperties& record, const Screen& screen) const {
    if (!hasFreeGames()) return false;
    if (reelsShowing(screen, tables_.bonusSlotIndex) <= 2) return false;
    record.freeGames += tables_.freeGames;
    return true;
}

bool GameRules::reelCanShowBonus(int reel) const {
    return !(options_.bonusOnEvenReelsOnly && (reel & 1));
}

std::array<std::string, kMaxReels> GameRules::stopScrollingSounds(const Screen& screen) const {
    std::array<std::string, kMaxReels> cues;
    if (options_.bonusStopCue.empty() || tables_.bonusSlotIndex < 0) return cues;
    const int B = tables_.bonusSlotIndex;
    int before = 0;
    for (int c = 0; c < tables_.reels; ++c) {
        const int* col = screen.data() + c * kRows;
        if (col[0] != B && col[1] != B && col[2] != B) continue;
        int capableLeft = 0;
        for (int r = c + 1; r < tables_.reels; ++r) capableLeft += reelCanShowBonus(r);
        // A cue only while three bonus reels are still possible.
        if (before + 1 + capableLeft >= 3)
            cues[static_cast<std::size_t>(c)] = options_.bonusStopCue + std::to_string(before + 1);
        ++before;
    }
    return cues;
}

std::vector<ColumnChance> GameRules::columnDistribution(int reel, int freeGames) const {
    const SymbolDraw& d = symbolDraw();
    const int n = tables_.symbolCount();
    std::vector<double> w(static_cast<std::size_t>(n));
    for (int s = 0; s < n; ++s) w[static_cast<std::size_t>(s)] = d.weights()[static_cast<std::size_t>(s)];
    w[static_cast<std::size_t>(tables_.bonusSlotIndex)] -= d.cut(freeGames);
    // Must follow the cut, which would otherwise push the zeroed weight negative.
    if (!reelCanShowBonus(reel)) w[static_cast<std::size_t>(tables_.bonusSlotIndex)] = 0;
    double total = 0;
    for (double x : w) total += x;
    std::vector<double> acc(static_cast<std::size_t>(n * n * n), 0.0);
    for (int a = 0; a < n; ++a) {
        const double pa = w[static_cast<std::size_t>(a)] / total;
        if (pa == 0) continue;
        for (int b = 0; b < n; ++b) {
            if (b == a) continue;
            // A reel shows three different symbols, so a picked symbol's whole weight leaves the
            // total. Weights 5, 3, 2 picked in that order give 0.5 * 0.6 * 1 = 0.3, or 0.05 per
            // arrangement.
            const double pb = w[static_cast<std::size_t>(b)] / (total - w[static_cast<std::size_t>(a)]);
            if (pb == 0) continue;
            for (int c = 0; c < n; ++c) {
                if (c == a || c == b) continue;
                const double pc = w[static_cast<std::size_t>(c)] / (total - w[static_cast<std::size_t>(a)] - w[static_cast<std::size_t>(b)]);
                if (pc == 0) continue;
                // The row order is uniform over the six arrangements.
                const double p = pa * pb * pc / 6.0;
                const int v[3] = {a, b, c};
                static constexpr int perms[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
                // Added up rather than assigned, because the same column is reached from all six
                // pick orders.
                for (const auto& pm : perms)
                    acc[static_cast<std::size_t>((v[pm[0]] * n + v[pm[1]]) * n + v[pm[2]])] += p;
            }
        }
    }
    std::vector<ColumnChance> out;
    for (int i = 0; i < n * n * n; ++i)
        if (acc[static_cast<std::size_t>(i)] > 0)
            out.push_back({{i / (n * n), (i / n) % n, i % n}, acc[static_cast<std::size_t>(i)]});
    return out;
}

Screen GameRules::toScreen(const std::vector<int>& slots) const {
    Screen s{};
    // Surplus entries are dropped, and a short list leaves the remaining positions at 0.
    for (std::size_t i = 0; i < slots.size() && i < s.size(); ++i) s[i] = slots[i];
    return s;
}

}  // namespace vs
