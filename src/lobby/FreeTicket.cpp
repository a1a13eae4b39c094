/*
 * Turns the stored stamp and the clock into one result: a stamp of 1000 with interval 600 leaves
 * 200 at t 1400.
 */
#include "lobby/FreeTicket.h"

#include "client/Common.h"
#include "client/SyncTimer.h"

namespace vs::freeTicket {

std::int64_t update(CardsBonusProperties& record, std::int64_t t, std::int64_t interval) {
    std::int64_t last = record.lastFreeTicketTime();
    if (t > 0 && (last <= 0 || t < last)) {
        record.setLastFreeTicketTime(t);
        last = record.lastFreeTicketTime();
    }
    // This also catches a stamp set just above, where no time has passed yet.
    if (t <= 0 || last >= t) return kNoServerTime;
    if (last + interval > t) return last + interval - t;
    return kReady;
}

std::int64_t updateNow(CardsBonusProperties& record) {
    return update(record, static_cast<std::int64_t>(SyncTimer::sharedInstance().time()), Common::bonusInterval);
}

}  // namespace vs::freeTicket
