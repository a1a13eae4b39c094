#include "account/HistoryLedger.h"

#include <cstdint>

namespace vs {

LedgerCheck checkLedger(const std::vector<HistoryRow>& rows) {
    LedgerCheck c;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const HistoryRow& a = rows[i - 1];
        const HistoryRow& b = rows[i];
        // A missing number is a row no longer kept: nothing to compare across it.
        if (a.seq == INT64_MAX || b.seq != a.seq + 1) {
            ++c.gaps;
            continue;
        }
        ++c.links;
        if (a.balanceAfter != b.balanceBefore) c.breaks.push_back(LedgerBreak{a.seq, a.balanceAfter, b.seq, b.balanceBefore});
    }
    return c;
}

}  // namespace vs
