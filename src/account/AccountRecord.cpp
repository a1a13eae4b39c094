/*
 * Turns the stored account text into fields and back again. Reading starts from the defaults and
 * overwrites a number only when its text parses, so damage in one place leaves the rest intact.
 * readsCleanly runs both directions and compares the result with the input.
 */
#include "account/AccountRecord.h"

#include "account/RecordFields.h"

namespace vs {

AccountFields AccountFields::read(const std::optional<std::string>& text) {
    const std::vector<std::string> fields = accountRecord::splitFields(text.value_or(std::string()));
    AccountFields a;
    // splitFields returns at least one field, so index 0 exists even for an empty text.
    if (!fields[0].empty())
        if (const auto v = accountRecord::parseInteger(fields[0])) a.credits = accountRecord::clampToInt32(*v);
    if (fields.size() > 1) a.pool = accountRecord::parseNumber(fields[1]).value_or(kDefaultPool);
    if (fields.size() > 2) a.freeTicketField = fields[2];
    if (fields.size() > 3 && !fields[3].empty())
        if (const auto v = accountRecord::parseInteger(fields[3]); v && *v > -1)
            a.streak = accountRecord::clampToInt32(*v);
    return a;
}

int readFreeTicketTime(const std::string& field) {
    const auto v = accountRecord::parseInteger(field);
    return (v && *v >= -1) ? accountRecord::clampToInt32(*v) : -1;
}

std::string formatAccountRecord(std::int64_t credits, double pool, int freeTicketTime, int streak) {
    return std::to_string(accountRecord::clampToInt32(credits)) + "#" + accountRecord::formatNumber(pool) + "#" +
           std::to_string(freeTicketTime) + "#" + std::to_string(streak);
}

bool readsCleanly(const std::string& text) {
    const AccountFields a = AccountFields::read(text);
    // "0100#20000#-1#-1" reads as 100 credits and writes back "100#20000#-1#-1", so it fails.
    return formatAccountRecord(a.credits, a.pool, readFreeTicketTime(a.freeTicketField), a.streak) == text;
}

}  // namespace vs
