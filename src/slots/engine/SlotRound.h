#pragma once
// A slot round with no screen in it: lines and bet, the paid spin with its bet
// and drawn result, the free games that follow it, the double-up steps, the
// take, and what the round leaves in the account's history. The game page
// steps it on its timers and shows what it says; the par sheet steps the same
// round in a loop.
//
// Account is the app's Terminal or a simulation's own ledger: any type with
// credits()/setCredits(), maxWin, percentage and denomination. With the
// Terminal, each step that moves money is stored by one save, its history
// with it.

#include <cstdint>
#include <utility>

#include "account/Terminal.h"
#include "client/Common.h"
#include "slots/engine/DoubleUpRules.h"
#include "slots/engine/GameProperties.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/OutcomeControl.h"
#include "slots/engine/RandomContext.h"
#include "slots/engine/RoundHistory.h"

namespace vs {

// What a round draws beyond what decides its money.
enum class RoundDraws {
    // Everything the player sees: the screen of a no-win result and the
    // double-up's cards (the game).
    shown,
    // Only what decides the money: a no-win result keeps the last screen and a
    // double-up step shows no card (a simulation, whose sums depend on it).
    counted,
};

// Where the round stands, as the record tells it.
enum class RoundState {
    idle,       // no win waits: a new paid spin may start
    winWaits,   // a win waits for the take or a double-up step
    freeGames,  // free games are awarded and not all started
};

// One double-up step.
struct GambleStep {
    bool won = false;
    bool poolRefused = false;  // lost by rule: the pool could not pay the doubled win
    int card = -1;             // the card shown (doubleUp::Card); -1 when not drawn
};

namespace roundSaves {
// The ledger of a simulation stores nothing; the Terminal's saves are held so
// that one step of play is stored once.
struct NoHold {
    void saveAtEnd() {}
};
template <class Account>
NoHold hold(Account&) {
    return {};
}
inline SaveHold hold(Terminal& account) { return SaveHold(account); }
}  // namespace roundSaves

template <class Account>
class SlotRound {
public:
    static constexpr int kMaxGambles = 5;  // double-up steps on one win

    SlotRound(const GameRules& rules, GameProperties& record, Account& account, RandomContext& rng,
              RoundDraws draws = RoundDraws::shown, RoundHistory* history = nullptr)
        : rules_(rules), record_(record), account_(account), rng_(rng), draws_(draws), history_(history) {}

    const GameProperties& record() const { return record_; }
    RoundState state() const {
        if (record_.freeSpinPending()) return RoundState::freeGames;
        if (record_.paid() == 0 || record_.isTaken) return RoundState::idle;
        return RoundState::winWaits;
    }

    // ---- Lines and bet.
    // The stake in display credits: the bet per line on every line played.
    std::int64_t totalBet() const { return static_cast<std::int64_t>(record_.betPerLine) * record_.lines(); }
    bool affordable(std::int64_t displayCredits) const {
        return displayCredits * account_.denomination <= account_.credits();
    }
    // A paid spin can start: the bet can be paid and the account takes stakes.
    bool paidSpinAllowed() const {
        if constexpr (requires { account_.takesStakes(); }) {
            if (!account_.takesStakes()) return false;
        }
        return affordable(totalBet());
    }
    // A spin can start: a free one is due, or a paid one is allowed.
    bool spinAllowed() const { return record_.freeSpinPending() || paidSpinAllowed(); }
    // Doubling stakes the uncollected win, which needs an account that takes stakes.
    bool gambleAllowed() const {
        if constexpr (requires { account_.takesStakes(); }) return account_.takesStakes();
        return true;
    }
    // The bet of a new visit: the largest step that twenty rounds on the lines
    // played leave within the balance.
    void resetBet() {
        record_.betPerLine =
            Common::initStavrelBet(static_cast<double>(account_.credits()) / account_.denomination, record_.lines());
    }
    // False, and nothing changes, when the bet on n lines is not affordable.
    bool setLines(int n) {
        if (!affordable(static_cast<std::int64_t>(record_.betPerLine) * n)) return false;
        record_.setLines(n);
        return true;
    }
    void setBet(int step) { record_.betPerLine = bets()[static_cast<std::size_t>(step)]; }
    // The step after the bet per line, or the first when that one is not affordable.
    int nextBetStep() const {
        const int last = static_cast<int>(bets().size()) - 1;
        int j = 0;
        for (int k = 1; k <= last; ++k)
            if (bets()[static_cast<std::size_t>(k)] == record_.betPerLine) j = k;
        return j < last && affordable(static_cast<std::int64_t>(bets()[static_cast<std::size_t>(j + 1)]) * record_.lines())
                   ? j + 1
                   : 0;
    }
    // The highest step the balance covers on the lines played (the first when none).
    int maxBetStep() const {
        const int last = static_cast<int>(bets().size()) - 1;
        int i = 0;
        while (i < last && affordable(static_cast<std::int64_t>(bets()[static_cast<std::size_t>(i + 1)]) * record_.lines())) ++i;
        return i;
    }

    // ---- The spin.
    // A paid spin takes its bet, a free one is counted; started(freeSpin) runs
    // then, before the result is drawn (a free spin's count is final by then, a
    // retrigger not yet made). The result, its win and any award of free games
    // are settled when it returns. The caller checks spinAllowed() first.
    template <class Started>
    SpinOutcome spin(Started&& started) {
        const bool freeSpin = record_.freeSpinPending();
        auto hold = roundSaves::hold(account_);
        if (!freeSpin) {
            if (history_) history_->begin(account_.credits(), account_.denomination);
            placeBet(account_, record_);
        } else {
            rules_.startFreeSpin(record_);
        }
        started(freeSpin);
        const SpinOutcome out = getScrollingGameResult(
            rules_, record_, account_, rng_, draws_ == RoundDraws::shown ? NoWinScreens::draw : NoWinScreens::skip);
        if (history_) history_->landed(freeSpin, landedWinList());
        // A paid spin that neither wins nor awards free games is the whole round.
        if (!freeSpin && record_.paid() == 0 && !record_.freeSpinPending()) endRound(hold);
        return out;
    }
    SpinOutcome spin() {
        return spin([](bool) {});
    }

    // The single wins of the record's screen as the presentation shows them.
    WinList landedWinList() const {
        return rules_.getWinList(rules_.toScreen(record_.slots), record_.lines(), record_.betPerLine,
                                 rules_.showMultiplier(record_), rules_.shownFreeGames(record_));
    }

    // ---- Free games.
    // A bonus is under way (its counters are not yet reset).
    bool bonusRunning() const { return record_.freeGames > 0; }
    // The bonus is over: its counters go back to 0; paid keeps the total.
    void endBonus() { rules_.endBonus(record_); }

    // ---- Double-up.
    // One guess on the uncollected win: a lost one ends the round.
    GambleStep gamble(int choice) {
        record_.gamble += 1;
        GambleStep g;
        const std::int64_t paid = record_.paid();
        g.poolRefused = !doubleUp::poolCovers(paid, account_.denomination, account_.maxWin);
        if (draws_ == RoundDraws::shown) {
            const doubleUp::Guess guess =
                doubleUp::guess(paid, account_.denomination, account_.maxWin, account_.percentage, choice,
                                [this](int min, int max, bool direct) { return rng_.randRange(min, max, direct); });
            g.won = guess.won;
            g.card = guess.card;
        } else {
            g.won = doubleUp::step(paid, account_.denomination, account_.maxWin, account_.percentage,
                                   [this] { return rng_.randRange(1, 100, false); }) == doubleUp::Step::won;
        }
        {
            auto hold = roundSaves::hold(account_);
            record_.setPaid(g.won ? paid * 2 : 0);
            if (history_) history_->gamble(choice, g.card, g.won);
            if (!g.won) endRound(hold);
        }
        if (g.card >= 0) {
            auto& icons = record_.gambleIcons;
            if (!icons.empty()) icons.pop_back();
            icons.insert(icons.begin(), g.card);
        }
        return g;
    }
    bool gamblesLeft() const { return record_.gamble < kMaxGambles; }

    // ---- The take. The round's end, stored with the balance also when a win
    // of nothing leaves the balance as it was. Returns the amount taken.
    std::int64_t take() {
        auto hold = roundSaves::hold(account_);
        hold.saveAtEnd();
        takeWin(account_, record_);
        if (history_) history_->end();
        return record_.paid();
    }

private:
    static const std::vector<int>& bets() { return Common::stavrelBets; }
    template <class Hold>
    void endRound(Hold& hold) {
        if (history_) history_->end();
        hold.saveAtEnd();
    }

    const GameRules& rules_;
    GameProperties& record_;
    Account& account_;
    RandomContext& rng_;
    RoundDraws draws_;
    RoundHistory* history_;
};

}  // namespace vs
