#pragma once
// Doubles as plain decimal text and back, the same on every standard library
// (some lack floating-point std::to_chars and std::from_chars): the shortest
// text that reads back as the same double, in fixed or scientific notation
// whichever is shorter (fixed on a tie), exactly as std::to_chars writes it;
// and a correctly rounded read of a plain decimal number.

#include <optional>
#include <string>

namespace vs {

std::string shortestDecimal(double v);

enum class DecimalRead { ok, outOfRange, invalid };
// [first, last) must be digits with an optional point, fraction and exponent
// (no sign, no "inf" or "nan"). A value too large, or one that rounds to zero
// from digits that are not all zero, is outOfRange.
DecimalRead readDecimal(const char* first, const char* last, double& out);

}  // namespace vs
