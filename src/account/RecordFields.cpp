/*
 * Reads numbers from the start of stored record fields and writes them back as text. Both parsers
 * skip white space, take an optional sign and stop at the first character that does not fit;
 * parseNumber finds the extent of the number itself and passes only that span to readDecimal.
 * splitFields cuts a record into the fields they read, and clampToInt32 narrows a wide result.
 */
#include "account/RecordFields.h"

#include <cctype>
#include <limits>

#include "platform/core/DecimalText.h"

namespace vs {

namespace accountRecord {

namespace {
// The cast matters: std::isspace is undefined for a negative char value.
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
        // The limit is tested before multiplying, so v never overflows. Once at kMax it stays
        // there for all further digits, and negating it is safe because -kMax still fits.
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
    // Counted on both sides of the point, so ".5" and "5." are numbers but "." is not.
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    // An exponent counts only with digits; "5e" reads as 5.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // j looks ahead and i moves only once a digit is found, so "5e+" ends after the 5.
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isDigit(s[j])) {
            while (j < s.size() && isDigit(s[j])) ++j;
            i = j;
        }
    }
    // The text is already known to be plain decimal: no sign, no "inf"/"nan"
    // and no hexadecimal.
    double v = 0;
    const char* first = s.data() + numberStart;
    const char* last = s.data() + i;
    const DecimalRead read = readDecimal(first, last, v);
    if (read == DecimalRead::outOfRange) {
        // Underflow reads as zero; a value beyond the 64-bit range is no number.
        bool anyNonZero = false;
        for (const char* p = first; p < last && *p != 'e' && *p != 'E'; ++p)
            if (*p >= '1' && *p <= '9') anyNonZero = true;
        const char* e = first;
        while (e < last && *e != 'e' && *e != 'E') ++e;
        // Out of range, the exponent's sign decides: "1e-999" becomes 0, while "1e999" gives none.
        const bool negativeExponent = e + 1 < last && e[1] == '-';
        if (anyNonZero && !negativeExponent) return std::nullopt;
        v = 0;
    } else if (read != DecimalRead::ok) {
        return std::nullopt;
    }
    return negative ? -v : v;
}

std::string formatNumber(double v) { return shortestDecimal(v); }

int clampToInt32(std::int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

std::vector<std::string> splitFields(const std::string& s) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        // Each "#" ends one field and starts another, even an empty one: "a##b" gives "a", "" and
        // "b", and a trailing "#" adds a last empty field.
        const std::size_t hash = s.find('#', from);
        fields.push_back(s.substr(from, hash == std::string::npos ? std::string::npos : hash - from));
        if (hash == std::string::npos) return fields;
        from = hash + 1;
    }
}

}  // namespace accountRecord

}  // namespace vs
