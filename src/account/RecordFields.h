#pragma once
// Reading and writing the number fields of the stored account records.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// The fields of a record split at every "#"; the empty text gives one empty field.
std::vector<std::string> splitFields(const std::string& record);
}  // namespace accountRecord

}  // namespace vs
