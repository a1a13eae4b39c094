// What a round leaves in the account's history: its bet, each landed screen
// with its wins, the double-up steps with their cards, and its end. Each step
// is written before the save that stores it, so the round rides with every
// save from its bet to its end.

#include "account/Terminal.h"
#include "client/BalanceHistory.h"
#include "client/GameCatalog.h"
#include "slots/engine/DoubleUpRules.h"
#include "slots/engine/SlotGamePage.h"

namespace vs {

namespace {

HistorySpin spinOf(const GameRules& rules, const std::vector<int>& screen, const WinList& list) {
    HistorySpin s;
    s.screen = screen;
    for (int p = 0; p < rules.positions(); ++p)
        if (list.isWinning(p)) s.marked.push_back(p);
    for (const WinAction& a : list.actions)
        s.wins.push_back(HistoryWin{winTypeName(a.type), a.line, a.win, a.slot, a.slots});
    s.win = list.totalWin;
    return s;
}

const char* cardName(int card) {
    switch (card) {
        case doubleUp::Hearts: return "hearts";
        case doubleUp::Diamonds: return "diamonds";
        case doubleUp::Clubs: return "clubs";
        default: return "spades";
    }
}

}  // namespace

WinList SlotGamePage::landedWinList() const {
    return rules_.getWinList(rules_.toScreen(game_.slots), game_.lines(), game_.betPerLine,
                             rules_.showMultiplier(game_), displayFreeGames());
}

const std::string& SlotGamePage::gameKey() const {
    if (gameKey_.empty()) {
        for (const GameListing& g : GameCatalog::games())
            if (g.title == tables().name) gameKey_ = g.key;
        // A page outside the catalog (a test's own) is known by its name.
        if (gameKey_.empty()) gameKey_ = tables().name;
    }
    return gameKey_;
}

HistoryEntry* SlotGamePage::historyRound() {
    HistoryEntry* e = terminal().history.roundInFlight();
    return e && e->game == gameKey() ? e : nullptr;
}

void SlotGamePage::beginHistoryRound() {
    Terminal& t = terminal();
    HistoryEntry e;
    e.game = gameKey();
    stampNow(e);
    e.betPerLine = game_.betPerLine;
    e.lines = game_.lines();
    e.denomination = t.denomination;
    e.balanceBefore = t.credits();
    t.history.beginRound(std::move(e));
}

void SlotGamePage::logLandedSpin(bool freeSpin) {
    HistoryEntry* e = historyRound();
    if (!e) return;
    const HistorySpin spin = spinOf(rules_, game_.slots, landedWinList());
    if (freeSpin)
        e->freeSpins.push_back(spin);
    else
        e->spin = spin;
    e->freeGamesAwarded = game_.freeGames;
    e->freeGamesPlayed = game_.freeGame;
    e->win = game_.paid();
}

void SlotGamePage::logGambleStep(int choice, int card, bool won) {
    HistoryEntry* e = historyRound();
    if (!e) return;
    e->gambles.push_back(HistoryGamble{choice == doubleUp::Red ? "red" : "black", cardName(card), won, game_.paid()});
    e->win = game_.paid();
}

void SlotGamePage::endHistoryRound() {
    HistoryEntry* e = historyRound();
    if (!e) return;
    e->win = game_.paid();
    terminal().history.endRound();
}

}  // namespace vs
