#pragma once
// The account's history of rounds and of the balance's other moves. Each entry
// takes the next number of the account's sequence and goes into the store with
// the save that moves its balance; a round under way rides with every save
// until it ends, its balance after being the balance that save stores, so a
// run that ends at any moment leaves every stored balance explained by the
// stored history. The newest rounds of each game stay at hand for the game's
// page of last rounds.

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "account/HistoryEntry.h"
#include "platform/core/StoreBackend.h"

namespace vs {

class AccountHistory {
public:
    // Rows the store keeps of each game (and of each kind of move outside the games).
    static constexpr int kKeptPerGame = 100;
    // Rounds of each game kept at hand, newest first.
    static constexpr int kShownPerGame = 10;
    // A round's detail when the balance took less than its win (at the ceiling).
    static constexpr const char* kBalanceTook = "balance_took";

    // What the store held at start-up, oldest first, and the highest number it
    // had used. Rows that do not read are left out; their reasons go to
    // unreadable.
    void restore(const std::vector<HistoryRow>& rows, std::int64_t lastSeq,
                 std::vector<std::string>* unreadable = nullptr);
    // The stored history could not be read: this run keeps its rounds at hand
    // but writes none, since its numbers could clash with the stored ones.
    void stopWriting() { writes_ = false; }
    bool writes() const { return writes_; }

    // A round begins: it takes the next number and rides with every save
    // until it ends.
    HistoryEntry& beginRound(HistoryEntry entry);
    // The round under way; nullptr when none is.
    HistoryEntry* roundInFlight();
    // The round under way is over; the next save stores it finished.
    void endRound();
    // A move of the balance outside the games, finished: the next save stores it.
    void record(HistoryEntry entry);

    // The rows the next save carries; savedBalance is the balance it stores.
    std::vector<HistoryRow> takeRows(std::int64_t savedBalance);

    // The newest rounds of a game, newest first.
    const std::deque<HistoryEntry>& recent(std::string_view game) const;
    std::int64_t lastSeq() const { return lastSeq_; }

private:
    void keep(const HistoryEntry& e);
    // The next number; at the limit the last one again, and nothing is written any more.
    std::int64_t nextSeq();
    static void noteWhatTheBalanceTook(HistoryEntry& e);

    std::int64_t lastSeq_ = 0;
    bool writes_ = true;
    std::optional<HistoryEntry> inFlight_;
    bool inFlightEnded_ = false;
    std::vector<HistoryEntry> unsaved_;
    std::map<std::string, std::deque<HistoryEntry>, std::less<>> recent_;
};

}  // namespace vs
