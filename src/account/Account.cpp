/*
 * Builds the running account from what the store held: the Terminal starts from the record and
 * meters, unclean originals go to the saver to be set aside, and the history is filled in last.
 */
#include "account/Account.h"

#include "account/AccountRecord.h"
#include "platform/core/Services.h"

namespace vs {

Account::Account(const StoredAccount& stored, const std::vector<RoundRecordType>& games,
                 const RandomStreams& startupDraws)
    : terminal_(stored.record, saver_, startupDraws, stored.meters, games) {
    // What did not read cleanly is kept under its own name by the first save
    // that replaces it.
    if (stored.record && !readsCleanly(*stored.record)) saver_.keepAside(AccountSaver::RECORD_NAME, *stored.record);
    // Nothing here proves a meters text was stored, so value_or passes an empty string instead of
    // reading an empty optional.
    if (terminal_.metersDamaged()) saver_.keepAside(AccountSaver::METERS_NAME, stored.meters.value_or(std::string()));
    if (terminal_.metersMismatch())
        devLog().error("Account", "!!! ACCOUNT METERS DO NOT MATCH THE STORED BALANCE: " + *terminal_.metersMismatch() +
                                      " (left as stored)");
    restoreHistory(stored);
}

void Account::restoreHistory(const StoredAccount& stored) {
    // A default StoredAccount takes this path too, since historyRead starts false.
    if (!stored.historyRead) {
        terminal_.history.stopWriting();
        return;
    }
    std::vector<std::string> unreadable;
    // Unreadable rows still raise the sequence: with historyLastSeq 40 and a row numbered 42, the
    // next entry gets 43.
    terminal_.history.restore(stored.historyRows, stored.historyLastSeq, &unreadable);
    for (const std::string& why : unreadable)
        devLog().warning("Account", "A stored round does not read and is left out: " + why);
}

}  // namespace vs
