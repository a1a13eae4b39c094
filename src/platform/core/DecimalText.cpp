#include "platform/core/DecimalText.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vs {

std::string shortestDecimal(double v) {
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    std::string sign = std::signbit(v) ? "-" : "";
    const double a = std::fabs(v);
    if (a == 0) return sign + "0";
    // The fewest significant digits that read back as the same value.
    char sci[40];
    for (int precision = 0; precision <= 16; ++precision) {
        std::snprintf(sci, sizeof sci, "%.*e", precision, a);
        if (std::strtod(sci, nullptr) == a) break;
    }
    // sci is d[.ddd]e[+-]xx: its digits and decimal exponent.
    std::string digits;
    const char* p = sci;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits += *p;
    const int exp = std::atoi(p + 1);
    const int n = static_cast<int>(digits.size());

    // Appended piece by piece: GCC warns (-Wrestrict, wrongly) on "." + a string here.
    std::string scientific = digits.substr(0, 1);
    if (n > 1) {
        scientific.push_back('.');
        scientific.append(digits, 1);
    }
    char expText[16];
    std::snprintf(expText, sizeof expText, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    scientific += expText;

    std::string fixed;
    if (exp >= n - 1) {
        // A whole number: its exact digits, as to_chars writes them (past
        // 2^53 they differ from the shortest digits padded with zeros).
        char whole[330];
        std::snprintf(whole, sizeof whole, "%.0f", a);
        fixed = whole;
    } else if (exp >= 0) {
        fixed.assign(digits, 0, static_cast<std::size_t>(exp + 1));
        fixed.push_back('.');
        fixed.append(digits, static_cast<std::size_t>(exp + 1));
    } else {
        fixed.assign("0.");
        fixed.append(static_cast<std::size_t>(-exp - 1), '0');
        fixed.append(digits);
    }
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
}

DecimalRead readDecimal(const char* first, const char* last, double& out) {
    if (first == last) return DecimalRead::invalid;
    // strtod reads the C locale's point, which is the game's (it never sets a locale).
    std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return DecimalRead::invalid;
    if (errno == ERANGE && (v == 0 || std::isinf(v))) return DecimalRead::outOfRange;
    out = v;
    return DecimalRead::ok;
}

}  // namespace vs
