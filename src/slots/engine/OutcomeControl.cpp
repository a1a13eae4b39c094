#include "slots/engine/OutcomeControl.h"

namespace vs {

SpinOutcome getScrollingGameResult(const GameRules& rules, GameProperties& record, double maxWin,
                                   double percentage, int denomination, RandomContext& rng,
                                   NoWinScreens noWin) {
    SpinOutcome out;
    const int F = record.freeGames;
    const int lines = record.lines();
    const std::int64_t bet = record.betPerLine;
    Screen screen{};
    std::int64_t w = 0;  // the result's getWin

    // Drawn on every spin, free spins included, before anything else.
    const double u = rng.rand(false);
    if (F == 0 && u < 1.0 - percentage / rules.tables().noWinDivisor) {
        out.forcedNoWin = true;
    } else if (F == 0 && maxWin < 0) {
        // A pool below zero covers no screen at all, not even one that pays
        // nothing: the search could only waste its attempts. A pool of exactly 0
        // is searched, since it covers every screen that costs 0.
        out.poolEmpty = true;
    } else {
        const std::int64_t prior = F != 0 ? record.paid() : 0;
        const std::int64_t factor = F != 0 ? rules.freeSpinFactor(record) : 1;
        for (int k = 1;; ++k) {
            rules.getRandomSlots(rng, F, false, screen);
            out.attempts = k;
            w = rules.getWin(screen, lines, F);
            const double cost = static_cast<double>((prior + factor * bet * w) * denomination);
            if (cost <= maxWin) break;
            if (k > kOutcomeSearchLimit) {
                out.fallback = true;
                break;
            }
        }
    }
    out.noWinScreen = out.forcedNoWin || out.poolEmpty || out.fallback;
    if (out.noWinScreen) {
        // A no-win screen scores 0 on every line in every mode.
        w = 0;
        if (noWin == NoWinScreens::skip) {
            if (F == 0) record.setPaid(0);
            return out;
        }
        rules.getRandomNullSlots(rng, screen);
    }

    const auto positions = static_cast<std::size_t>(rules.positions());
    if (positions == screen.size() && record.slots.size() == positions)
        std::copy_n(screen.data(), screen.size(), record.slots.data());  // a fixed copy, inline
    else
        record.slots.assign(screen.begin(), screen.begin() + rules.positions());
    if (F != 0) {
        out.win = rules.freeSpinFactor(record) * bet * w;
        record.setPaid(record.paid() + out.win);
    } else {
        const std::int64_t before = record.paid();
        out.win = w * bet;
        record.setPaid(out.win);
        // The bet's save still saw the last win as taken; a new win of the same
        // amount leaves paid unchanged and so would never reach the saved record.
        if (out.win == before && record.hasUncollectedWin() && record.saveHandler) record.saveHandler();
    }
    out.triggered = rules.applyTrigger(record, screen);
    return out;
}

}  // namespace vs
