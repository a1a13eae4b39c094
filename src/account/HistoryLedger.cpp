#include "account/HistoryLedger.h"

#include <cstdint>
#include <optional>

#include <nlohmann/json.hpp>

namespace vs {

namespace {

// The round a move of the balance came inside of (a bonus granted while a win
// waited, say), by its number; none for a row of its own.
std::optional<std::int64_t> insideRound(const HistoryRow& row) {
    if (row.kind == "round" || row.detail.empty()) return std::nullopt;
    const nlohmann::json detail = nlohmann::json::parse(row.detail, nullptr, false);
    if (!detail.is_object()) return std::nullopt;
    const auto it = detail.find(kInsideRoundDetail);
    if (it == detail.end() || !it->is_number_integer()) return std::nullopt;
    return it->get<std::int64_t>();
}

}  // namespace

LedgerCheck checkLedger(const std::vector<HistoryRow>& rows) {
    LedgerCheck c;
    // The row the next one's balance before follows from. A move inside a
    // round is already in that round's balance after, which the round stores
    // when it ends: the chain steps over it to the row after.
    const HistoryRow* chain = nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const HistoryRow& b = rows[i];
        const std::optional<std::int64_t> inside = insideRound(b);
        // A missing number is a row no longer kept: nothing to compare across it.
        if (i > 0 && (rows[i - 1].seq == INT64_MAX || b.seq != rows[i - 1].seq + 1)) {
            ++c.gaps;
            chain = inside ? nullptr : &b;
            continue;
        }
        if (i == 0) {
            chain = inside ? nullptr : &b;
            continue;
        }
        ++c.links;
        if (inside && chain && chain->kind == "round" && chain->seq == *inside) continue;
        if (chain && chain->balanceAfter != b.balanceBefore)
            c.breaks.push_back(LedgerBreak{chain->seq, chain->balanceAfter, b.seq, b.balanceBefore});
        chain = &b;
    }
    return c;
}

}  // namespace vs
