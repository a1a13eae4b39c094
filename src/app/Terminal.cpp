#include "app/Terminal.h"

#include <charconv>
#include <cctype>
#include <limits>

#include "client/Common.h"

namespace vs {

namespace accountRecord {

namespace {
bool isSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Skips leading white space; returns the position of the sign or first digit.
std::size_t skipSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isSpace(s[i])) ++i;
    return i;
}
}  // namespace

std::optional<std::int64_t> parseInteger(std::string_view s) {
    std::size_t i = skipSpace(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    if (i >= s.size() || !isDigit(s[i])) return std::nullopt;
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t v = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        const int d = s[i] - '0';
        v = (v > (kMax - d) / 10) ? kMax : v * 10 + d;
    }
    return negative ? -v : v;
}

std::optional<double> parseNumber(std::string_view s) {
    const std::size_t start = skipSpace(s);
    std::size_t i = start;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    const std::size_t numberStart = i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    // An exponent counts only with digits; "5e" reads as 5.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    // The text is already known to be plain decimal, so from_chars (locale-free)
    // sees no sign, no "inf"/"nan" and no hexadecimal.
    double v = 0;
    const char* first = s.data() + numberStart;
    const char* last = s.data() + i;
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; a value beyond the 64-bit range is no number.
        bool anyNonZero = false;
        for (const char* p = first; p < last && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9') anyNonZero = true;
        const char* e = first;
        while (e < last && *e != 'e' && *e != 'E') ++e;
        const bool negativeExponent = e + 1 < last && e[1] == '-';
        if (anyNonZero && !negativeExponent) return std::nullopt;
        v = 0;
    } else if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::string formatNumber(double v) {
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, ptr);
}

int clampToInt32(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace accountRecord

namespace {
constexpr int kDefaultCredits = 10000;
constexpr double kDefaultPool = 20000;

// The empty text gives one empty field.
std::vector<std::string> splitRecord(const std::optional<std::string>& text) {
    std::vector<std::string> fields;
    const std::string s = text.value_or(std::string());
    std::size_t from = 0;
    for (;;) {
        const std::size_t hash = s.find('#', from);
        fields.push_back(s.substr(from, hash == std::string::npos ? std::string::npos : hash - from));
        if (hash == std::string::npos) break;
        from = hash + 1;
    }
    return fields;
}

std::optional<std::string> fieldAt(const std::vector<std::string>& fields, std::size_t i) {
    if (i < fields.size()) return fields[i];
    return std::nullopt;
}

int readCredits(const std::vector<std::string>& fields) {
    const auto f = fieldAt(fields, 0);
    if (!f || f->empty()) return kDefaultCredits;
    const auto v = accountRecord::parseInteger(*f);
    return v ? accountRecord::clampToInt32(*v) : kDefaultCredits;
}

double readPool(const std::vector<std::string>& fields) {
    const auto f = fieldAt(fields, 1);
    if (!f) return kDefaultPool;
    return accountRecord::parseNumber(*f).value_or(kDefaultPool);
}

int readStreak(const std::vector<std::string>& fields) {
    const auto f = fieldAt(fields, 3);
    if (!f || f->empty()) return -1;
    const auto v = accountRecord::parseInteger(*f);
    return (v && *v > -1) ? accountRecord::clampToInt32(*v) : -1;
}
}  // namespace

// ---- CardsBonusProperties ----

CardsBonusProperties::CardsBonusProperties(std::function<void()> handler, const std::string& text)
    : saveHandler(std::move(handler)) {
    const auto v = accountRecord::parseInteger(text);
    _lastFreeTicketTime = (v && *v >= -1) ? accountRecord::clampToInt32(*v) : -1;
}

void CardsBonusProperties::setLastFreeTicketTime(std::int64_t v) {
    _lastFreeTicketTime = accountRecord::clampToInt32(v);
    if (saveHandler) saveHandler();
}

std::string CardsBonusProperties::toString() const { return std::to_string(_lastFreeTicketTime); }

// ---- GambleBonusProperties ----

GambleBonusProperties::GambleBonusProperties() {
    gambleIcons.reserve(4);
    for (int i = 0; i < 4; ++i) gambleIcons.push_back(Common::randRange(0, 3));
}

// ---- Terminal ----

Terminal::Terminal(const std::optional<std::string>& recordText, SaveData save)
    : maxWin(readPool(splitRecord(recordText))),
      _credits(readCredits(splitRecord(recordText))),
      saveData(std::move(save)),
      lumarelProperties([this] { onSave(); }),
      ferveloProperties([this] { onSave(); }),
      varentoProperties([this] { onSave(); }),
      tessarilProperties([this] { onSave(); }),
      dukarimProperties([this] { onSave(); }),
      braskoProperties([this] { onSave(); }),
      gambleBonusProperties(),
      cardsBonusProperties([this] { onSave(); }, fieldAt(splitRecord(recordText), 2).value_or(std::string())) {
    allinCounter = readStreak(splitRecord(recordText));
}

void Terminal::setCredits(std::int64_t v) {
    const int c = accountRecord::clampToInt32(v);
    if (c == _credits) return;
    _credits = c;
    onSave();
}

std::string Terminal::record() const {
    std::int64_t c = _credits;
    double p = maxWin;
    // A win on screen but not yet collected is saved as collected, so that a run
    // ending at any moment leaves it in the balance exactly once.
    const GameProperties* rounds[] = {&lumarelProperties, &ferveloProperties, &varentoProperties,
                                      &tessarilProperties, &dukarimProperties, &braskoProperties};
    for (const GameProperties* r : rounds) {
        if (r->paid() > 0 && !r->isTaken) {
            const std::int64_t units = r->paid() * denomination;
            c += units;
            p -= static_cast<double>(units);
        }
    }
    return std::to_string(accountRecord::clampToInt32(c)) + "#" + accountRecord::formatNumber(p) + "#" +
           cardsBonusProperties.toString() + "#" + std::to_string(allinCounter);
}

void Terminal::onSave() {
    if (saveData) saveData(record());
}

}  // namespace vs
