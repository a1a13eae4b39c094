// The portable decimal text against the standard library's own, where it has
// floating-point to_chars and from_chars: the account's records must read and
// write the same on every build.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "platform/core/DecimalText.h"

namespace vs {
namespace {

// Holds shortestDecimal and readDecimal to std::to_chars and std::from_chars, text against text
// when writing and double against double when reading. The writing test takes its expected text
// from this helper; the reading test parses each text both ways. Texts outside a double's range,
// or that are no number, are checked by the result code alone.
std::string standard(double v) {
    char buf[64];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, ptr);
}

TEST(DecimalTextTest, WritesWhatToCharsWritesForChosenAndRandomValues) {
    // 9007199254740993 is 2^53 + 1, which no double holds, so the literal is already
    // 9007199254740992 here.
    const double chosen[] = {0.0, -0.0, 1, 10, 100, 1e5, 1e6, 123456789, 1e15, 1e16, 1e17, 1e21, 1e22, 0.1, 0.5,
                             0.001, 1e-4, 1e-5, 1.5e-7, 20000, 19999.9, 2147483647, 2147483647.5, 1e300, 5e-324,
                             std::numeric_limits<double>::max(), std::numeric_limits<double>::min(), 1.0 / 3,
                             -12.25, 9007199254740993.0, 123456.7, 0.30000000000000004};
    for (double v : chosen) EXPECT_EQ(shortestDecimal(v), standard(v)) << v;
    std::mt19937_64 gen(20270103);
    std::uniform_real_distribution<double> money(0, 1e7);
    for (int i = 0; i < 20000; ++i) {
        // Rounds to one decimal place: 1234.5678 becomes 12345.678, then 12346, then 1234.6.
        const double m = std::round(money(gen) * 10) / 10;
        ASSERT_EQ(shortestDecimal(m), standard(m));
        std::uint64_t bits = gen();
        double any;
        // Raw bits reach every exponent and sign, which the money range does not; infinities and
        // NaNs are skipped.
        std::memcpy(&any, &bits, sizeof any);
        if (!std::isfinite(any)) continue;
        ASSERT_EQ(shortestDecimal(any), standard(any));
    }
}

TEST(DecimalTextTest, ReadsWhatFromCharsReadsAndTellsValuesOutOfRange) {
    const char* texts[] = {"0", "12", "12.5", "0.1", "1e5", "1E-3", "20000.25", "4.9e-324", "2.2250738585072014e-308",
                           "1.7976931348623157e308", "9007199254740993", "123456789012345678901234567890"};
    for (const char* t : texts) {
        // Different starting values, so two readers that both leave their output alone cannot
        // compare equal.
        double mine = -1, theirs = -2;
        ASSERT_EQ(readDecimal(t, t + std::strlen(t), mine), DecimalRead::ok) << t;
        std::from_chars(t, t + std::strlen(t), theirs);
        EXPECT_EQ(mine, theirs) << t;
    }
    double v = 0;
    EXPECT_EQ(readDecimal("1e400", "1e400" + 5, v), DecimalRead::outOfRange);
    EXPECT_EQ(readDecimal("1e-400", "1e-400" + 6, v), DecimalRead::outOfRange);
    // Zero times any power of ten is exactly zero, so this exponent loses nothing, unlike 1e-400.
    EXPECT_EQ(readDecimal("0e-400", "0e-400" + 6, v), DecimalRead::ok);
    EXPECT_EQ(readDecimal("", "", v), DecimalRead::invalid);
    EXPECT_EQ(readDecimal("1x", "1x" + 2, v), DecimalRead::invalid);
}

}  // namespace
}  // namespace vs
