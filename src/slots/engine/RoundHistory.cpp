/*
 * Writes a round into the account's history while it is played. begin() opens an entry from the
 * record's bet, landed() and gamble() add to that entry, and end() closes it with the record's
 * final paid amount. The record is held by reference and read at each step, so a step has to run
 * after the record has changed. A step that finds no open round of this game writes nothing.
 */
#include "slots/engine/RoundHistory.h"

#include "client/BalanceHistory.h"
#include "client/GameCatalog.h"
#include "slots/engine/DoubleUpRules.h"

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

// The catalog is matched by title; with no match the name itself becomes the key.
std::string keyOf(const GameTables& tables) {
    for (const GameListing& g : GameCatalog::games())
        if (g.title == tables.name) return g.key;
    return tables.name;
}

}  // namespace

RoundHistory::RoundHistory(AccountHistory& history, const GameRules& rules, const GameProperties& record)
    : history_(history), rules_(rules), record_(record), key_(keyOf(rules.tables())) {}

// A round open under another game's key counts as none, so the steps here leave it untouched.
HistoryEntry* RoundHistory::inFlight() {
    HistoryEntry* e = history_.roundInFlight();
    return e && e->game == key_ ? e : nullptr;
}

void RoundHistory::begin(std::int64_t balanceBefore, int denomination) {
    HistoryEntry e;
    e.game = key_;
    stampNow(e);
    e.betPerLine = record_.betPerLine;
    e.lines = record_.lines();
    e.denomination = denomination;
    e.balanceBefore = balanceBefore;
    history_.beginRound(std::move(e));
}

void RoundHistory::landed(bool freeSpin, const WinList& wins) {
    HistoryEntry* e = inFlight();
    if (!e) return;
    const HistorySpin spin = spinOf(rules_, record_.slots, wins);
    if (freeSpin)
        e->freeSpins.push_back(spin);
    else
        e->spin = spin;
    // These are running totals copied from the record, not sums, so logging a later free spin
    // simply replaces them.
    e->freeGamesAwarded = record_.freeGames;
    e->freeGamesPlayed = record_.freeGame;
    e->win = record_.paid();
}

void RoundHistory::gamble(int choice, int card, bool won) {
    HistoryEntry* e = inFlight();
    if (!e) return;
    // A choice other than Red is stored as black.
    e->gambles.push_back(HistoryGamble{choice == doubleUp::Red ? "red" : "black", cardName(card), won, record_.paid()});
    e->win = record_.paid();
}

void RoundHistory::end() {
    HistoryEntry* e = inFlight();
    if (!e) return;
    e->win = record_.paid();
    history_.endRound();
}

}  // namespace vs
