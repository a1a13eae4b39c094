#pragma once
// What a round leaves in the account's history: its bet, each landed screen
// with its wins, the double-up steps with their cards, and its end. Each step
// is written before the save that stores it, so the round rides with every
// save from its bet to its end.

#include <string>
#include <vector>

#include "account/AccountHistory.h"
#include "slots/engine/GameRules.h"
#include "slots/engine/WinList.h"

namespace vs {

class RoundHistory {
public:
    RoundHistory(AccountHistory& history, const GameRules& rules, const GameProperties& record);

    // The game's key in the history: its catalog key, or its name for a game
    // outside the catalog (a test's own).
    const std::string& gameKey() const { return key_; }
    // This game's round under way, or nullptr.
    HistoryEntry* inFlight();

    // A paid round begins at the record's bet, from this balance.
    void begin(std::int64_t balanceBefore, int denomination);
    // The record's screen has landed with these wins.
    void landed(bool freeSpin, const WinList& wins);
    // A double-up step: the colour chosen, the card shown, and the win after it.
    void gamble(int choice, int card, bool won);
    void end();

private:
    AccountHistory& history_;
    const GameRules& rules_;
    const GameProperties& record_;
    std::string key_;
};

}  // namespace vs
