// The generator's jump: exactly 2^128 steps ahead, checked against the step
// itself raised to that power as a matrix over GF(2).

#include <gtest/gtest.h>

#include <array>
#include <bitset>
#include <vector>

#include "platform/core/Xoshiro.h"

namespace vs {
namespace {

using State = std::array<std::uint64_t, 4>;
using Bits = std::bitset<256>;

Bits toBits(const State& s) {
    Bits b;
    for (int i = 0; i < 256; ++i) b[static_cast<std::size_t>(i)] = (s[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1u;
    return b;
}

State toState(const Bits& b) {
    State s{};
    for (int i = 0; i < 256; ++i)
        if (b[static_cast<std::size_t>(i)]) s[static_cast<std::size_t>(i / 64)] |= std::uint64_t{1} << (i % 64);
    return s;
}

// Column j of the matrix is the step applied to unit state j.
using Matrix = std::vector<Bits>;

Bits times(const Matrix& m, const Bits& v) {
    Bits out;
    for (std::size_t j = 0; j < 256; ++j)
        if (v[j]) out ^= m[j];
    return out;
}

Matrix square(const Matrix& m) {
    Matrix out(256);
    for (std::size_t j = 0; j < 256; ++j) out[j] = times(m, m[j]);
    return out;
}

TEST(Xoshiro, JumpIsTwoToTheHundredTwentyEighthSteps) {
    Matrix step(256);
    for (int j = 0; j < 256; ++j) {
        Bits unit;
        unit[static_cast<std::size_t>(j)] = true;
        Xoshiro256StarStar g(0);
        g.setState(toState(unit));
        g.next();
        step[static_cast<std::size_t>(j)] = toBits(g.state());
    }
    for (int i = 0; i < 128; ++i) step = square(step);

    for (std::uint64_t seed : {1ull, 42ull, 0xDEADBEEFull}) {
        Xoshiro256StarStar g(seed);
        const Bits expected = times(step, toBits(g.state()));
        g.jump();
        EXPECT_EQ(toBits(g.state()), expected) << "seed " << seed;
    }
}

TEST(Xoshiro, JumpedStreamsDiffer) {
    Xoshiro256StarStar a(7), b(7);
    b.jump();
    int same = 0;
    for (int i = 0; i < 1000; ++i) same += a.next() == b.next();
    EXPECT_EQ(same, 0);
}

}  // namespace
}  // namespace vs
