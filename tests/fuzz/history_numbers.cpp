// The history's numbering and the sums of the ledger and the meters, on any
// 64-bit values: stored rows (number, balance before, balance after) as the
// store hands them back, the highest number it reports, and a stored meters
// record with a balance and pool to explain. Nothing may overflow (the build
// traps it), numbers go on rising while rows are written, and a meters record
// either reads back as itself or is refused.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "account/AccountHistory.h"
#include "account/AccountMeters.h"
#include "account/HistoryLedger.h"

namespace {

struct Reader {
    const std::uint8_t* data;
    std::size_t size;
    std::int64_t next() {
        std::uint64_t v = 0;
        const std::size_t n = size < 8 ? size : 8;
        std::memcpy(&v, data, n);
        data += n;
        size -= n;
        return static_cast<std::int64_t>(v);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vs::fuzz::check;
    using namespace vs;
    Reader in{data, size};

    AccountMeters m;
    for (std::int64_t* f : {&m.staked, &m.won, &m.cardPrizes, &m.gambleIn, &m.gambleOut, &m.bonuses, &m.rounds,
                            &m.startCredits})
        *f = in.next();
    m.startPool = static_cast<double>(in.next()) / 8;
    const std::int64_t credits = in.next();
    if (const auto read = AccountMeters::parse(m.toString())) {
        check(read->toString() == m.toString());
        (void)read->mismatch(credits, static_cast<double>(credits) / 3, 95);
    }

    const std::int64_t lastSeq = in.next();
    const int rounds = static_cast<int>(in.next() & 7);
    std::vector<HistoryRow> rows;
    while (in.size > 0) {
        HistoryRow r;
        r.seq = in.next();
        r.balanceBefore = in.next();
        r.balanceAfter = in.next();
        rows.push_back(r);
    }
    const LedgerCheck ledger = checkLedger(rows);
    check(ledger.links + ledger.gaps == static_cast<int>(rows.size() > 0 ? rows.size() - 1 : 0));

    AccountHistory history;
    history.restore(rows, lastSeq);
    std::int64_t previous = history.lastSeq();
    for (int i = 0; i < rounds; ++i) {
        HistoryEntry e;
        e.game = "lumarel";
        const std::int64_t seq = history.beginRound(e).seq;
        history.endRound();
        const std::vector<HistoryRow> saved = history.takeRows(credits);
        if (history.writes()) {
            check(seq > previous);
            check(saved.size() == 1 && saved[0].seq == seq);
        } else {
            check(saved.empty());
        }
        previous = seq;
    }
    return 0;
}
