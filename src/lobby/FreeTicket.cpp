/*
 * Tells where the free ticket stands from the saved stamp, the server clock and the interval. The
 * update pair first repairs an unusable stamp and so may write the record, while the peek pair
 * only reads it.
 */
#include "lobby/FreeTicket.h"

#include "client/Common.h"
#include "client/SyncTimer.h"

namespace vs::freeTicket {

namespace {

bool needsRepair(std::int64_t last, std::int64_t t) { return t > 0 && (last <= 0 || t < last); }

std::int64_t stateAt(std::int64_t last, std::int64_t t, std::int64_t interval) {
    // With last 1000 and interval 600, t 1200 gives 400 left and t 1600 gives kReady.
    if (t <= 0 || last >= t) return kNoServerTime;
    if (last + interval > t) return last + interval - t;
    return kReady;
}

std::int64_t serverNow() { return static_cast<std::int64_t>(SyncTimer::sharedInstance().time()); }

}  // namespace

std::int64_t update(CardsBonusProperties& record, std::int64_t t, std::int64_t interval) {
    if (needsRepair(record.lastFreeTicketTime(), t)) record.setLastFreeTicketTime(t);
    return stateAt(record.lastFreeTicketTime(), t, interval);
}

std::int64_t updateNow(CardsBonusProperties& record) { return update(record, serverNow(), Common::bonusInterval); }

std::int64_t peek(const CardsBonusProperties& record, std::int64_t t, std::int64_t interval) {
    const std::int64_t last = record.lastFreeTicketTime();
    return needsRepair(last, t) ? kNoServerTime : stateAt(last, t, interval);
}

std::int64_t peekNow(const CardsBonusProperties& record) { return peek(record, serverNow(), Common::bonusInterval); }

}  // namespace vs::freeTicket
