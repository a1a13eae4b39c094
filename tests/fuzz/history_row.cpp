// A stored history row as the account reads it back at start-up: its kind,
// its clock and its five JSON columns, one a line. Any texts either read as
// an entry, whose row then reads back as the same entry, or are refused.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzCheck.h"
#include "account/HistoryEntry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using vs::fuzz::check;
    using namespace vs;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    HistoryRow row;
    std::string* columns[] = {&row.kind, &row.timeSource, &row.screen, &row.wins, &row.gambles, &row.freeGames,
                              &row.detail};
    for (std::string* c : columns) std::getline(in, *c);
    row.seq = 42;
    row.balanceBefore = 1000;
    row.balanceAfter = 955;

    std::string why;
    const auto entry = fromHistoryRow(row, &why);
    if (!entry) {
        check(!why.empty());
        return 0;
    }
    const auto again = fromHistoryRow(toHistoryRow(*entry));
    check(again.has_value());
    // A detail's names come back in their own order.
    HistoryEntry a = *entry, b = *again;
    std::sort(a.detail.begin(), a.detail.end());
    std::sort(b.detail.begin(), b.detail.end());
    check(a == b);
    return 0;
}
