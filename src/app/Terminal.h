#pragma once
// The player's account: balance, payout pool, fixed settings, the round record
// of every game, the card-bonus record and the gamble page's history. It saves
// itself as one text record whenever the balance or an unpaid win changes.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "slots/games/brasko/BraskoProperties.h"
#include "slots/games/dukarim/DukarimProperties.h"
#include "slots/games/fervelo/FerveloProperties.h"
#include "slots/games/lumarel/LumarelProperties.h"
#include "slots/games/tessaril/TessarilProperties.h"
#include "slots/games/varento/VarentoProperties.h"

namespace vs {

// Fields of the saved account record. Each is read from its start: white space,
// an optional sign and decimal digits (a number may add a fraction and an
// exponent); whatever follows is ignored. No digits there: not a number.
namespace accountRecord {
// Saturates instead of wrapping when the digits go beyond 64 bits.
std::optional<std::int64_t> parseInteger(std::string_view field);
// Decimal notation only: "inf", "nan" and hexadecimal are not numbers, nor is a
// value too large for a 64-bit float.
std::optional<double> parseNumber(std::string_view field);
// The shortest text that reads back to the same 64-bit value ("20000", "20085.5").
std::string formatNumber(double v);
// Cuts toward the 32-bit range's nearer end.
int clampToInt32(std::int64_t v);
}  // namespace accountRecord

class CardsBonusProperties {
public:
    CardsBonusProperties(std::function<void()> saveHandler, const std::string& text);
    int lastFreeTicketTime() const { return _lastFreeTicketTime; }
    void setLastFreeTicketTime(std::int64_t v);  // always saves
    std::string toString() const;
    std::function<void()> saveHandler;

private:
    int _lastFreeTicketTime = -1;
};

class GambleBonusProperties {
public:
    GambleBonusProperties();          // four random suits
    std::vector<int> gambleIcons;     // newest first
};

class Terminal {
public:
    using SaveData = std::function<void(const std::string&)>;
    Terminal(const std::optional<std::string>& recordText, SaveData saveData);
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    int credits() const { return _credits; }
    // A different value is stored and saved; beyond the 32-bit range it clamps.
    void setCredits(std::int64_t v);
    double maxWin = 20000;
    double percentage = 95;
    int denomination = 10;
    int currencyId = 0;
    int allinCounter = -1;

    void onSave();
    // The text onSave hands to saveData now.
    std::string record() const;

    // Declaration order is construction order.
private:
    int _credits = 10000;
    SaveData saveData;
public:
    LumarelProperties lumarelProperties;
    FerveloProperties ferveloProperties;
    VarentoProperties varentoProperties;
    TessarilProperties tessarilProperties;
    DukarimProperties dukarimProperties;
    BraskoProperties braskoProperties;
    GambleBonusProperties gambleBonusProperties;
    CardsBonusProperties cardsBonusProperties;
};

}  // namespace vs
