#pragma once
// The slot engine's rules over one game's table set. The defaults are the
// reference game's: three different symbols per reel from the weighted pool,
// pay lines read from the left with a wild that doubles what it completes, the
// bonus symbol paid as a scatter, bonus symbols on three reels awarding free
// games at bonusMulti. A game whose rules depart overrides the hooks below and
// keeps everything else.

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "slots/engine/GameProperties.h"
#include "slots/engine/GameTables.h"
#include "slots/engine/LineTable.h"
#include "slots/engine/RandomContext.h"
#include "slots/engine/Screen.h"
#include "slots/engine/SymbolDraw.h"
#include "slots/engine/WinList.h"

namespace vs {

// One reel column of the pooled draw with its probability.
struct ColumnChance {
    Column column;
    double p;
};

class GameRules {
public:
    struct Options {
        SymbolDraw::TailRule tail = SymbolDraw::TailRule::raisedBonus;
        bool bonusOnEvenReelsOnly = false;  // the bonus symbol lands on reels 1, 3 and 5 only
        int wildFactor = 2;                 // factor of a run that a wild completes
        bool bonusWildInFreeGames = false;  // in free games the bonus symbol counts as the wild
        std::string bonusStopCue;           // cue name prefix of a landing bonus reel; "" none
    };

    explicit GameRules(GameTables tables);
    GameRules(GameTables tables, Options options);
    virtual ~GameRules() = default;
    GameRules(const GameRules&) = delete;
    GameRules& operator=(const GameRules&) = delete;

    const GameTables& tables() const { return tables_; }
    const Options& options() const { return options_; }
    int reels() const { return tables_.reels; }
    int positions() const { return tables_.reels * kRows; }
    int lineCount() const { return static_cast<int>(tables_.payLines.size()); }
    bool hasFreeGames() const { return tables_.freeGames > 0; }
    // The weighted pool (games drawn from one); asserts that the game has one.
    const SymbolDraw& symbolDraw() const;

    // ---- Draw. `freeGames` is the record's free-games count (0 outside free
    // games); `direct` picks the direct source, false the pooled one.
    virtual int getRandomSlot(RandomContext& rng, SymbolList exclusion, int reel, int freeGames,
                              bool direct = true) const;
    virtual void getRandomColumn(RandomContext& rng, int reel, int freeGames, bool direct,
                                 int* out) const;
    void getRandomSlots(RandomContext& rng, int freeGames, bool direct, Screen& out) const;
    // Free-games counts of one state draw the same columns (columnDistribution):
    // the pooled draw changes only with how many bonus entries it cuts.
    // States are 0 to drawStates() - 1.
    virtual int drawState(int freeGames) const { return draw_ ? draw_->cut(freeGames) : 0; }
    virtual int drawStates() const {
        return draw_ ? draw_->weights()[static_cast<std::size_t>(tables_.bonusSlotIndex)] + 1 : 1;
    }
    // A screen that qualifies as a no-win screen (isNullScreen), from the direct source.
    void getRandomNullSlots(RandomContext& rng, Screen& out) const;
    std::vector<int> getRandomNullSlots(RandomContext& rng) const;
    virtual bool isNullScreen(const Screen& screen) const;

    // ---- Scoring, in bets per line.
    // `line` holds one symbol per reel, reel 0 first.
    virtual LineResult getLineWin(const int* line, int freeGames = 0) const;
    virtual int getWin(const Screen& screen, int lines, int freeGames = 0) const;
    LineResult lineWinOf(const Screen& screen, int lineIndex, int freeGames = 0) const;
    // What lineWinOf pays, looked up.
    int linePay(const Screen& screen, int lineIndex, int freeGames = 0) const {
        if (const LineTable* table = lineTable(freeGames))
            return table->pay(screen.data(), linePositions_[static_cast<std::size_t>(lineIndex)].data());
        return lineWinOf(screen, lineIndex, freeGames).pay;
    }
    int position(int lineIndex, int reel) const { return linePositions_[static_cast<std::size_t>(lineIndex)][static_cast<std::size_t>(reel)]; }
    int countSymbol(const Screen& screen, int symbol) const;
    int reelsShowing(const Screen& screen, int symbol) const;

    // ---- The single wins of a shown screen at `multiplier` (see showMultiplier).
    virtual WinList getWinList(const Screen& screen, int lines, int betPerLine, int multiplier,
                               int freeGames = 0) const;
    // The multiplier of the record's last screen: bonusMulti for a free spin, 1 for
    // a paid spin, the one that just triggered free games included.
    virtual int showMultiplier(const GameProperties& record) const;
    // The free-games count that the reels' fillers are drawn with and a landed
    // screen is presented with. Games whose bonus symbol turns wild in free
    // games show the spin that awards them as a base-game spin.
    virtual int shownFreeGames(const GameProperties& record) const { return record.freeGames; }
    // Presentation cue of an action: index into combsTimeouts/combsSounds, and the
    // ring cue before it (-1: none).
    virtual int cueIndex(const WinAction& action) const;
    virtual int ringCueIndex(const WinAction& action) const;

    // ---- Outcome.
    // Factor of a free spin's win.
    virtual int freeSpinFactor(const GameProperties& record) const { return tables_.bonusMulti; }
    // Applies an award of free games for the record's result; true when one was made.
    virtual bool applyTrigger(GameProperties& record, const Screen& screen) const;
    // A free spin starts: counted before its result is drawn.
    virtual void startFreeSpin(GameProperties& record) const { record.freeGame += 1; }
    // The bonus is over: its counters go back to 0; paid keeps the bonus total.
    virtual void endBonus(GameProperties& record) const {
        record.freeGames = 0;
        record.freeGame = 0;
    }
    // Bonus cue name of each landing reel ("" for the ordinary stop sound).
    virtual std::array<std::string, kMaxReels> stopScrollingSounds(const Screen& screen) const;

    // ---- Analysis: the columns of the pooled draw on `reel` with their chances.
    virtual std::vector<ColumnChance> columnDistribution(int reel, int freeGames) const;
    // Expected screen pay, in bets per line, beyond the lines and the scatter
    // (the reels' pooled columns given); 0 unless the game pays a whole-screen bonus.
    virtual double expectedScreenBonus(const std::vector<std::vector<ColumnChance>>& reels) const {
        return 0;
    }

    Screen toScreen(const std::vector<int>& slots) const;

protected:
    // Cue given to a winning position of a line paid at run length `count`.
    virtual int lineLabel(int count) const { return 1; }
    // The symbol that pays anywhere, or -1.
    int scatter() const { return tables_.scatterSlotIndex; }
    int pay(int symbol, int count) const {
        return pays_[static_cast<std::size_t>(symbol * 5 + count - 1)];
    }
    // Whether a reel can show the bonus symbol at all.
    virtual bool reelCanShowBonus(int reel) const;

    // Clear in a game that overrides getRandomColumn: getRandomSlots then asks
    // the override for every column, also with a simulation's generator.
    bool poolColumns_ = true;

    // The reference line rule over symbols at(0) .. at(reels - 1).
    template <class At>
    LineResult referenceLine(At at, int freeGames) const {
        const int W = tables_.wildSlotIndex;
        const int B = tables_.bonusSlotIndex;
        const bool asWild = options_.bonusWildInFreeGames && freeGames != 0;
        auto symbolAt = [&](int j) {
            const int x = at(j);
            return (asWild && x == B) ? W : x;
        };
        LineResult best;
        int S = symbolAt(0);
        int factor = 1;
        auto offer = [&](int n) {
            if (S == B) return;
            const int p = pay(S, n) * factor;
            if (p >= best.pay) best = {p, S, n};
        };
        offer(1);
        for (int j = 1; j < tables_.reels; ++j) {
            const int X = symbolAt(j);
            if (S == W && X != W) {
                S = X;
                factor = options_.wildFactor;
            } else if (X != W && X != S) {
                break;
            } else if (X == W && S != W) {
                factor = options_.wildFactor;
            }
            offer(j + 1);
        }
        return best;
    }

    GameTables tables_;
    Options options_;
    std::optional<SymbolDraw> draw_;
    std::vector<int> pays_;  // payTable flattened, symbol * 5 + count - 1
    std::vector<std::array<int, kMaxReels>> linePositions_;
    std::array<int, 6> scatterPays_{};  // the scatter's pay by count, 0 for none

private:
    // getLineWin as tables, outside free games and in them (a line's pay may
    // depend on whether free games run, never on their count); none for a
    // game whose lines are too long or whose symbols too many to tabulate.
    const LineTable* lineTable(int freeGames) const {
        if (!lineTablesReady_.load(std::memory_order_acquire)) std::call_once(lineTablesBuilt_, [this] { buildLineTables(); });
        return lineTables_[freeGames != 0 ? 1 : 0].get();
    }
    void buildLineTables() const;
    mutable std::once_flag lineTablesBuilt_;
    mutable std::atomic<bool> lineTablesReady_{false};
    mutable std::unique_ptr<LineTable> lineTables_[2];
};

}  // namespace vs
