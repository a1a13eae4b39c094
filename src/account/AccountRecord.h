#pragma once
// The account record stored under "terminal_data": balance, pool, last
// free-ticket time and All-In streak, joined by "#". A field that cannot be
// read takes its default; the others are read normally.

#include <cstdint>
#include <optional>
#include <string>

namespace vs {

struct AccountFields {
    static constexpr int kDefaultCredits = 10000;
    static constexpr double kDefaultPool = 20000;

    int credits = kDefaultCredits;
    double pool = kDefaultPool;
    std::string freeTicketField;  // field 2 as stored; the card-bonus record reads it
    int streak = -1;

    // None counts as the empty text.
    static AccountFields read(const std::optional<std::string>& text);
};

// The last free-ticket time a field gives: an integer of -1 or more, else -1.
int readFreeTicketTime(const std::string& field);

std::string formatAccountRecord(std::int64_t credits, double pool, int freeTicketTime, int streak);

// Whether the text is exactly what the account writes for what it reads from
// it. One that is not (damaged, cut short, edited by hand) would lose what
// could not be read when the next save replaces it.
bool readsCleanly(const std::string& text);

}  // namespace vs
