/*
 * Plays one session's paid spins and returns their sums. The constructor builds a round record, a
 * ledger and a generator and ties them to one engine round that is reused for the whole session.
 * For each paid spin the code sets the balance, spins, plays out a triggered bonus, optionally
 * doubles up, takes the win and only then books the round. The tally holds display credits, while
 * the ledger's balance is in display credits times kDenomination. Progress goes out through shared
 * atomics in batches, and the same point in the loop checks the stop flag.
 */
#include "Simulation.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

#include "slots/engine/RandomContext.h"
#include "slots/engine/SlotRound.h"

namespace vs::parsheet {

namespace {

// std::atomic<double>::fetch_add, which not every standard library has (libc++ 14).
void addTo(std::atomic<double>& sum, double v) {
    // A failed exchange stores the current sum in old, so the next try adds v to the fresh value
    // and no other worker's addition is lost.
    double old = sum.load();
    while (!sum.compare_exchange_weak(old, old + v)) {
    }
}

// The money side of one simulated terminal. Each round starts with just its
// stake in the balance: the bet always passes, and the take has all the room
// below the balance's ceiling.
struct Ledger {
    std::int64_t _credits = 0;
    // Set once per session and not reset by playRound, unlike the balance, so whatever the engine
    // does to it carries over to later rounds.
    double maxWin = 0;
    double percentage = kPercentage;
    int denomination = kDenomination;
    std::int64_t credits() const { return _credits; }
    void setCredits(std::int64_t v) { _credits = v; }
};

// Good for a single run, which moves the tally out. It keeps references to the context and the
// game's rules, so both must outlive it.
class Session {
public:
    Session(const SessionContext& ctx, std::int64_t index, const Xoshiro256StarStar& stream)
        : ctx_(ctx), rules_(ctx.game.rules()), index_(index), rng_(stream),
          tally_(rules_.tables().symbolCount()) {
        rng_.drawScreensFrom(ctx.screens);
        record_ = ctx.game.makeProperties(nullptr, rng_);
        // The line count is read back from the record further down rather than from the run, so
        // the stake and the win split follow what the record holds.
        record_->setLines(ctx.run.lines);
        record_->betPerLine = ctx.run.bet;
        // The round works on the record, the ledger and the generator, so it can only be built
        // once the record exists; the optional delays it until then.
        round_.emplace(rules_, *record_, ledger_, rng_, RoundDraws::counted);
        ledger_.maxWin = ctx.run.unlimitedPool ? std::numeric_limits<double>::infinity() : ctx.run.pool;
        // Widened before the multiplication, so that a large bet times the lines does not overflow
        // int.
        stake_ = static_cast<std::int64_t>(record_->betPerLine) * record_->lines();
        lines_ = record_->lines();
        scatter_ = rules_.tables().scatterSlotIndex;
    }

    Tally run() {
        // With no spins the loop is skipped and the tally comes back with zero sums.
        const std::int64_t spins = ctx_.run.sessionSpins(index_);
        const std::vector<std::int64_t> points = ctx_.run.checkpointsIn(index_);
        const std::int64_t before = ctx_.run.spinsBefore(index_);
        std::size_t point = 0;
        std::int64_t publishedSpins = 0;
        Wide publishedStake = 0, publishedWon = 0;
        for (std::int64_t i = 0; i < spins; ++i) {
            playRound(i);
            // Checkpoints count spins over the whole run: with 1000 spins before this session, i =
            // 499 is spin 1500. Only the next point is compared, so the points must be in
            // ascending order.
            if (point < points.size() && before + i + 1 == points[point])
                tally_.series.push_back({points[point++], tally_.stake, tally_.won});
            // Publishes after each 4096 rounds and after the last one, which keeps workers off the
            // shared atomics in between. A raised stop flag is therefore noticed at the end of a
            // batch, not at once.
            if (((i + 1) & 4095) == 0 || i + 1 == spins) {
                if (ctx_.progress) {
                    // Only the growth since the last publication is added, because the counters
                    // are shared by several sessions.
                    ctx_.progress->spins += tally_.paidSpins - publishedSpins;
                    addTo(ctx_.progress->stake, toDouble(tally_.stake - publishedStake));
                    addTo(ctx_.progress->won, toDouble(tally_.won - publishedWon));
                    publishedSpins = tally_.paidSpins;
                    publishedStake = tally_.stake;
                    publishedWon = tally_.won;
                }
                if (ctx_.stop && ctx_.stop->load(std::memory_order_relaxed)) break;
            }
        }
        // A member is not moved implicitly on return; without the move the vectors would be
        // copied.
        return std::move(tally_);
    }

private:
    void playRound(std::int64_t spin) {
        GameProperties& rec = *record_;
        bestLength_ = 0;
        SlotRound<Ledger>& round = *round_;
        // The stake is put back before each spin, so no round depends on what an earlier one won.
        ledger_._credits = stake_ * kDenomination;
        const SpinOutcome out = round.spin();
        ++tally_.paidSpins;
        tally_.forced += out.forcedNoWin;
        tally_.refusedPaid += out.poolEmpty || out.attempts > 1;
        tally_.fallbackPaid += out.fallback || out.poolEmpty;
        // A free spin must pay strictly more than this to replace the base screen, so a tie keeps
        // the base screen.
        std::int64_t bestSpinWin = out.win;
        bool bestFree = false;
        if (out.win > 0) {
            // Must run before the bonus, since free spins reuse the record and overwrite its
            // slots.
            splitBaseWin(out.win);
            keepBestScreen();
        }
        if (out.triggered) playBonus(bestSpinWin, bestFree);
        if (round.bonusRunning()) round.endBonus();

        // Read before the double-up changes the amount; hits and the gamble's gain both need the
        // win as the spins left it.
        const std::int64_t beforeGamble = rec.paid();
        tally_.hits += beforeGamble > 0;
        if (beforeGamble > 0 && ctx_.run.gambleSteps > 0) doubleUp(rec);
        const std::int64_t roundWin = round.take();

        // A win of 100 taken as 400 adds 300; the same win lost in the double-up adds -100.
        tally_.gambleGain += roundWin - beforeGamble;
        tally_.stake += stake_;
        tally_.won += roundWin;
        tally_.wonSq += static_cast<Wide>(roundWin) * roundWin;
        tally_.addRound(roundWin, stake_);
        // The largest win starts at -1, so the first round is stored even if it wins nothing, then
        // with an empty screen.
        if (roundWin > tally_.largest.win) {
            tally_.largest.win = roundWin;
            tally_.largest.session = index_;
            tally_.largest.spin = spin;
            tally_.largest.freeSpin = bestFree;
            tally_.largest.screen.assign(bestScreen_.begin(), bestScreen_.begin() + static_cast<std::ptrdiff_t>(bestLength_));
        }
    }

    void keepBestScreen() {
        const std::vector<int>& s = record_->slots;
        bestLength_ = std::min(s.size(), bestScreen_.size());
        // Here the count is a compile-time constant, which lets the compiler expand the copy in
        // place; shorter screens take the general branch.
        if (bestLength_ == bestScreen_.size())
            std::copy_n(s.data(), bestScreen_.size(), bestScreen_.data());
        else
            std::copy_n(s.data(), bestLength_, bestScreen_.data());
    }

    int scatterCount(const std::vector<int>& slots) const {
        return static_cast<int>(std::count(slots.begin(), slots.end(), scatter_));
    }

    std::int64_t scatterPay(const std::vector<int>& slots) const {
        // A negative index means the game has no scatter.
        if (scatter_ < 0) return 0;
        // More than five scatters pay as five. The result is still per unit of line bet: a table
        // entry of 2 on 20 lines gives 40, and a bet of 5 makes that 200 credits.
        const int c = std::min(scatterCount(slots), 5);
        return c > 0 ? static_cast<std::int64_t>(rules_.tables().payTable[static_cast<std::size_t>(scatter_)][static_cast<std::size_t>(c - 1)]) * lines_ : 0;
    }

    void splitBaseWin(std::int64_t win) {
        const auto& slots = record_->slots;
        const std::int64_t scatterWon = scatterPay(slots) * ctx_.run.bet;
        std::int64_t bonusWon = 0;
        if (ctx_.screenBonus) {
            const Screen s = rules_.toScreen(slots);
            std::int64_t lineWon = 0;
            for (int l = 0; l < lines_; ++l) lineWon += rules_.linePay(s, l, 0);
            // The screen bonus is what the scatters and recomputed lines leave over: a win of 500
            // with 100 from scatters and 150 from lines gives 250. The three parts add up to the
            // win.
            bonusWon = win - scatterWon - lineWon * ctx_.run.bet;
        }
        tally_.baseScatterWon += scatterWon;
        tally_.baseBonusWon += bonusWon;
        tally_.baseLineWon += win - scatterWon - bonusWon;
    }

    void playBonus(std::int64_t& bestSpinWin, bool& bestFree) {
        GameProperties& rec = *record_;
        std::int64_t spins = 0, won = 0;
        bool retriggered = false;
        // Tested anew after each spin, so free spins added by a retrigger are played in this same
        // loop and count towards the same bonus.
        while (rec.freeSpinPending()) {
            // The spin's draw and factor, before a retrigger changes them.
            int F = 0;
            std::int64_t factor = 1;
            const SpinOutcome out = round_->spin([&](bool) {
                F = rec.freeGames;
                factor = rules_.freeSpinFactor(rec);
            });
            ++spins;
            tally_.refusedFree += out.attempts > 1;
            tally_.fallbackFree += out.fallback;
            if (out.triggered) {
                ++tally_.retriggers;
                retriggered = true;
            }
            if (out.win <= 0) continue;
            won += out.win;
            tallyFreeScreen(F, factor);
            if (out.win > bestSpinWin) {
                bestSpinWin = out.win;
                bestFree = true;
                keepBestScreen();
            }
        }
        ++tally_.bonuses;
        tally_.retriggeredBonuses += retriggered;
        tally_.freeSpins += spins;
        // Squared per bonus, not per spin: bonuses of 10 and 20 spins add 100 + 400 = 500.
        tally_.freeSpinsSq += static_cast<Wide>(spins) * spins;
        tally_.maxFreeSpins = std::max(tally_.maxFreeSpins, spins);
        tally_.freeWon += won;
        tally_.bonusWon += won;
        tally_.bonusWonSq += static_cast<Wide>(won) * won;
        tally_.maxBonusWin = std::max(tally_.maxBonusWin, won);
    }

    // The line and scatter wins of a winning free spin, at its factor.
    void tallyFreeScreen(int F, std::int64_t factor) {
        const auto& slots = record_->slots;
        const Screen s = rules_.toScreen(slots);
        // Table pays become credits through this unit: factor 3 and bet 5 give 15, so a pay of 40
        // counts as 600.
        const std::int64_t unit = factor * ctx_.run.bet;
        for (int l = 0; l < lines_; ++l) {
            if (rules_.linePay(s, l, F) <= 0) continue;
            const LineResult r = rules_.lineWinOf(s, l, F);
            // Five cells per symbol, one for each run length: symbol 2 with a run of 4 lands in
            // cell 13.
            const auto i = static_cast<std::size_t>(r.symbol * 5 + r.count - 1);
            ++tally_.freeLineHits[i];
            tally_.freeLinePays[i] += r.pay * unit;
        }
        if (scatter_ >= 0) {
            const std::int64_t pay = scatterPay(slots);
            if (pay > 0) {
                // A positive pay implies at least one scatter, so the index stays within 0 to 4.
                const auto c = static_cast<std::size_t>(std::min(scatterCount(slots), 5) - 1);
                ++tally_.freeScatterHits[c];
                tally_.freeScatterPays[c] += pay * unit;
            }
        }
    }

    // The player doubles the round's win up to K times before taking it, under the
    // pool rule of the game's own double-up.
    void doubleUp(GameProperties& rec) {
        ++tally_.gambleRounds;
        // A lost step leaves nothing to double and ends the loop before the K steps are used up.
        for (int step = 0; step < ctx_.run.gambleSteps && rec.paid() > 0; ++step) {
            ++tally_.gambleSteps;
            const GambleStep s = round_->gamble(doubleUp::Red);
            tally_.gamblePoolLost += s.poolRefused;
            tally_.gambleWon += s.won;
        }
    }

    const SessionContext& ctx_;
    const GameRules& rules_;
    std::int64_t index_;
    SimRandomContext rng_;
    Tally tally_;
    std::unique_ptr<GameProperties> record_;
    Ledger ledger_;
    // Declared after the record, ledger and generator it works on, so it is destroyed before them.
    std::optional<SlotRound<Ledger>> round_;
    std::int64_t stake_ = 0;
    int lines_ = 0;
    int scatter_ = -1;
    // The screen of the round's best spin so far, without an allocation or a copy call.
    std::array<int, kMaxPositions> bestScreen_{};
    std::size_t bestLength_ = 0;
};

}  // namespace

Tally runSession(const SessionContext& ctx, std::int64_t index, const Xoshiro256StarStar& stream) {
    Session s(ctx, index, stream);
    return s.run();
}

}  // namespace vs::parsheet
