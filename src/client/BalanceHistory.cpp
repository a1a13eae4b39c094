#include "client/BalanceHistory.h"

#include <ctime>

#include "account/HistoryLedger.h"
#include "account/Terminal.h"
#include "client/SyncTimer.h"
#include "platform/core/Services.h"

namespace vs {

HistoryStamp historyNow() {
    // The clock is not made here: making it would start its ticks and a sync.
    if (SyncTimer::hasSharedInstance()) {
        const double server = SyncTimer::sharedInstance().time();
        if (server > 0) return HistoryStamp{static_cast<std::int64_t>(server), true};
    }
    return HistoryStamp{loop().nowMs() / 1000, false};
}

void stampNow(HistoryEntry& entry) {
    const HistoryStamp now = historyNow();
    entry.time = now.time;
    entry.serverTime = now.server;
}

std::string historyTimeText(std::int64_t time) {
    // The zone's offset from the clock's own time of day, to the quarter hour.
    constexpr std::int64_t kDay = 86400, kQuarter = 900;
    const LocalTimeOfDay local = loop().localTimeOfDay();
    const std::int64_t utc = (loop().nowMs() / 1000) % kDay;
    std::int64_t offset = local.hours * 3600 + local.minutes * 60 + local.seconds - utc;
    // Local and UTC time of day may fall on different dates: 01:00 local against 23:00 UTC gives
    // -79200, and a day added makes it 7200, two hours ahead.
    if (offset > 14 * 3600) offset -= kDay;
    if (offset < -12 * 3600) offset += kDay;
    // Half a quarter is added away from zero before the truncating division, so 7199, a second
    // lost between the two clock reads, becomes 7200.
    offset = (offset + (offset >= 0 ? kQuarter / 2 : -kQuarter / 2)) / kQuarter * kQuarter;
    const std::time_t t = static_cast<std::time_t>(time + offset);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[24];
    std::strftime(buf, sizeof buf, "%d.%m. %H:%M", &tm);
    return buf;
}

void recordBalanceMove(Terminal& account, HistoryKind kind, std::int64_t before, HistoryDetail detail) {
    HistoryEntry e;
    e.kind = kind;
    stampNow(e);
    e.denomination = account.denomination;
    e.detail = std::move(detail);
    // Inside a round (a bonus while a win waits) it names the round, whose
    // balance after will hold it.
    if (const HistoryEntry* round = account.history.roundInFlight())
        e.detail.emplace_back(kInsideRoundDetail, round->seq);
    e.balanceBefore = before;
    e.balanceAfter = account.credits();
    account.history.record(std::move(e));
}

}  // namespace vs
