#pragma once
// The player's account as the app owns it for the whole run: the Terminal
// (balance, pool, round records, meters, history) and the saver that carries
// its every save to the store. It is built once the store has been read, and
// what uses it is handed it by reference: a save goes from the Terminal down
// to the saver and the store, and whether the latest one failed is asked of
// the saver.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "account/AccountSaver.h"
#include "account/RoundRecord.h"
#include "account/Terminal.h"
#include "platform/core/RandomStreams.h"

namespace vs {

// What the store held of the account when the app started.
struct StoredAccount {
    std::optional<std::string> record{};  // "terminal_data"; none on a first run
    std::optional<std::string> meters{};  // "terminal_meters"
    // The round history; when it could not be read the run stores none.
    bool historyRead = false;
    std::vector<HistoryRow> historyRows{};
    std::int64_t historyLastSeq = 0;
};

class Account {
public:
    // games: the round records, in this order; startupDraws: the streams they
    // and the gamble history draw their start from.
    Account(const StoredAccount& stored, const std::vector<RoundRecordType>& games,
            const RandomStreams& startupDraws);
    Account(const Account&) = delete;
    Account& operator=(const Account&) = delete;

    Terminal& terminal() { return terminal_; }
    const Terminal& terminal() const { return terminal_; }
    AccountSaver& saver() { return saver_; }

private:
    void restoreHistory(const StoredAccount& stored);

    // The saver first: the Terminal saves into it.
    AccountSaver saver_;
    Terminal terminal_;
};

}  // namespace vs
