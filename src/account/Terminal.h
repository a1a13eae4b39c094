#pragma once
// The player's account: balance, payout pool, fixed settings, the round record
// of every game, the card-bonus record and the gamble page's history. It saves
// itself as one text record whenever the balance or an unpaid win changes.
// The games hand in their kinds of round record; the account knows of each
// only its key and its uncollected win.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "account/AccountHistory.h"
#include "account/AccountMeters.h"
#include "account/AccountRecord.h"
#include "account/AccountSave.h"
#include "account/RoundRecord.h"
#include "platform/core/RandomStreams.h"
#include "platform/core/StoreBackend.h"

namespace vs {

class CardsBonusProperties {
public:
    CardsBonusProperties(std::function<void()> saveHandler, const std::string& text);
    int lastFreeTicketTime() const { return _lastFreeTicketTime; }
    void setLastFreeTicketTime(std::int64_t v);  // always saves
    std::string toString() const;
    std::function<void()> saveHandler;

private:
    int _lastFreeTicketTime = -1;
};

class GambleBonusProperties {
public:
    static constexpr std::string_view kStartupStream = "gamble history";
    // Four random suits from the history's own start-up stream.
    explicit GambleBonusProperties(const RandomStreams& startupDraws);
    std::vector<int> gambleIcons;     // newest first
};

class Terminal {
public:
    static constexpr std::int64_t kMaxCredits = 2147483647;
    // saves: where every save goes, and whether the latest failed.
    // startupDraws: the streams from which the round records and the gamble
    // history draw their start, each its own, so that the games listed and
    // their order change nothing else's start. metersText: the stored meters;
    // none or damaged starts them afresh at the balance and pool read from the
    // record. games: the round records to build, in this order.
    Terminal(const std::optional<std::string>& recordText, SaveSink& saves, const RandomStreams& startupDraws,
             const std::optional<std::string>& metersText = std::nullopt,
             const std::vector<RoundRecordType>& games = {});
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // The balance, in account units.
    int credits() const { return _credits; }
    // A different value is stored and saved; beyond the 32-bit range it clamps.
    void setCredits(std::int64_t v);
    // The balance in whole display credits, rounded down.
    std::int64_t wholeCredits() const;
    // Display credits in account units.
    std::int64_t unitsOf(std::int64_t displayCredits) const { return displayCredits * denomination; }
    double maxWin = 20000;
    double percentage = 95;
    int denomination = 10;
    int currencyId = 0;
    int allinCounter = -1;

    // Saves the account; inside a SaveHold only once the hold ends.
    void onSave();
    // The texts onSave hands to its saves now.
    std::string record() const;
    std::string metersRecord() const;

    // The round record of the game with this key; throws when the account has none.
    RoundRecord& roundRecord(std::string_view key);
    // The same as the game's own record type; throws when it is another.
    template <class Record>
    Record& roundRecord(std::string_view key) {
        return dynamic_cast<Record&>(roundRecord(key));
    }
    bool hasRoundRecord(std::string_view key) const;

    // Every money path counts here before it changes the balance.
    AccountMeters meters;
    // Every round and every other move of the balance, stored with the save
    // that moves it.
    AccountHistory history;
    // The stored meters were there but did not read: they began again.
    bool metersDamaged() const { return metersDamaged_; }
    // Where the stored meters did not explain the balance and the pool read
    // with them; none when they did, or when they began afresh.
    const std::optional<std::string>& metersMismatch() const { return metersMismatch_; }

    // While the latest save is not stored, no new stake is taken: a balance
    // that only lives in memory would be lost with everything played on it.
    bool takesStakes() const { return !saves_.failing(); }

    // Declaration order is construction order.
private:
    friend class SaveHold;
    int holds_ = 0;
    bool heldSave_ = false;
    using Rounds = std::vector<std::pair<std::string, std::unique_ptr<RoundRecord>>>;
    int _credits = 10000;
    SaveSink& saves_;
    Terminal(const AccountFields& fields, SaveSink& saves, const RandomStreams& startupDraws,
             const std::optional<std::string>& metersText, const std::vector<RoundRecordType>& games);
    Rounds makeRounds(const std::vector<RoundRecordType>& games, const RandomStreams& startupDraws);
    bool metersDamaged_ = false;
    std::optional<std::string> metersMismatch_;
    // The uncollected wins folded into the saved balance as if collected, cut
    // to what the balance can still take; the pool gives up only that much.
    std::int64_t foldedWins() const;
    // What the saved meters carry beyond the live ones: won, the wins shown
    // and saved as won; lost, those of them the balance never took. wonMeter:
    // the live "won" at that save.
    struct SavedWins {
        std::int64_t won = 0;
        std::int64_t lost = 0;
        std::int64_t wonMeter = 0;
    };
    SavedWins savedWins() const;
    SavedWins saved_;
    Rounds rounds_;

public:
    GambleBonusProperties gambleBonusProperties;
    CardsBonusProperties cardsBonusProperties;
};

// Saves asked for while a hold lives are made once, when the last hold ends:
// one step of play that moves several things (a bet and its result, a win and
// the end of its round) is stored as one, with its history.
class SaveHold {
public:
    explicit SaveHold(Terminal& account) : account_(account) { ++account_.holds_; }
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;
    // The end of the hold saves even when nothing asked to: a round that ends
    // without moving the balance still stores its end.
    void saveAtEnd() { force_ = true; }

private:
    Terminal& account_;
    bool force_ = false;
};

}  // namespace vs
