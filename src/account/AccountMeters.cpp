#include "account/AccountMeters.h"

#include <cmath>
#include <vector>

#include "account/RecordFields.h"

namespace vs {

namespace {
// Version 1 had no winsLost field: such a record, stored by an older build,
// reads with none lost.
constexpr const char* kVersion = "2";
constexpr const char* kVersion1 = "1";
constexpr std::size_t kFields = 11;
constexpr std::size_t kFieldsV1 = 10;
// No meter of a real account comes near this (a lifetime of play at the
// balance ceiling); beyond it the sums that explain the balance, and the
// counting on, could leave the 64-bit range, so such meters are damaged.
constexpr std::int64_t kMeterLimit = 1'000'000'000'000'000;

// A field that is a plain decimal integer and nothing else.
std::optional<std::int64_t> wholeInteger(const std::string& f) {
    const auto v = accountRecord::parseInteger(f);
    if (!v || std::to_string(*v) != f) return std::nullopt;
    return v;
}
}  // namespace

AccountMeters AccountMeters::startingAt(std::int64_t credits, double pool) {
    AccountMeters m;
    m.startCredits = credits;
    m.startPool = pool;
    return m;
}

std::string AccountMeters::toString() const {
    std::string s = kVersion;
    for (std::int64_t v : {staked, won, cardPrizes, gambleIn, gambleOut, bonuses, rounds, startCredits}) {
        s += '#';
        s += std::to_string(v);
    }
    s += '#';
    s += accountRecord::formatNumber(startPool);
    s += '#';
    s += std::to_string(winsLost);
    return s;
}

std::optional<AccountMeters> AccountMeters::parse(const std::string& text) {
    const std::vector<std::string> f = accountRecord::splitFields(text);
    const bool v1 = f.size() == kFieldsV1 && f[0] == kVersion1;
    if (!v1 && (f.size() != kFields || f[0] != kVersion)) return std::nullopt;
    std::int64_t v[9] = {};
    for (std::size_t i = 0; i < 9; ++i) {
        if (v1 && i == 8) break;
        const auto x = wholeInteger(f[i < 8 ? i + 1 : 10]);
        if (!x || *x > kMeterLimit || *x < -kMeterLimit) return std::nullopt;
        v[i] = *x;
    }
    const auto pool = accountRecord::parseNumber(f[9]);
    if (!pool || accountRecord::formatNumber(*pool) != f[9]) return std::nullopt;
    AccountMeters m;
    m.staked = v[0];
    m.won = v[1];
    m.cardPrizes = v[2];
    m.gambleIn = v[3];
    m.gambleOut = v[4];
    m.bonuses = v[5];
    m.rounds = v[6];
    m.startCredits = v[7];
    m.winsLost = v[8];
    m.startPool = *pool;
    return m;
}

std::int64_t AccountMeters::expectedCredits() const {
    return startCredits - staked + won - winsLost + cardPrizes + gambleOut - gambleIn + bonuses;
}

double AccountMeters::expectedPool(double percentage) const {
    const double share = percentage / 100.0;
    return startPool + share * static_cast<double>(staked) + share * static_cast<double>(gambleIn) -
           static_cast<double>(won) + static_cast<double>(winsLost) - static_cast<double>(gambleOut);
}

std::optional<std::string> AccountMeters::mismatch(std::int64_t credits, double pool, double percentage) const {
    const std::int64_t c = expectedCredits();
    const double p = expectedPool(percentage);
    // The pool grows by a share of every stake in floating point: allow for
    // the rounding of many such sums, never for a lost unit.
    const double tolerance = 1e-6 * (1.0 + std::fabs(p));
    std::string text;
    if (c != credits) text += "balance " + std::to_string(credits) + ", the meters say " + std::to_string(c);
    if (!(std::fabs(p - pool) <= tolerance)) {
        if (!text.empty()) text += "; ";
        text += "pool " + accountRecord::formatNumber(pool) + ", the meters say " + accountRecord::formatNumber(p);
    }
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace vs
