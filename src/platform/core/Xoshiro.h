#pragma once
// The app's uniform generator: xoshiro256**, fast enough that the pooled
// source can refill a hundred thousand draws without a visible pause.

#include <array>
#include <cstdint>

#include "platform/core/Random.h"

namespace vs {

// The bare xoshiro256** state and step, kept inline: the slot simulation draws
// through it a few dozen times per screen.
class Xoshiro256StarStar {
public:
    // splitmix64 spreads the seed over the whole state, so that no seed (zero
    // included) leaves the state all zero.
    explicit Xoshiro256StarStar(std::uint64_t seed);

    std::uint64_t next() {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform in [0, 1) from the top 53 bits.
    double nextDouble() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    // Advances the state by 2^128 steps: repeated jumps from one seed give
    // streams that cannot overlap within 2^128 draws each.
    void jump();

    const std::array<std::uint64_t, 4>& state() const { return s_; }
    void setState(const std::array<std::uint64_t, 4>& s) { s_ = s; }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::array<std::uint64_t, 4> s_{};
};

class XoshiroRandom : public RandomSource {
public:
    XoshiroRandom();                              // seeded from std::random_device
    explicit XoshiroRandom(std::uint64_t seed);   // the same seed gives the same stream

    double nextDouble() override { return gen_.nextDouble(); }
    void fill(double* out, std::size_t n) override {
        for (std::size_t i = 0; i < n; ++i) out[i] = gen_.nextDouble();
    }
    std::uint64_t next() { return gen_.next(); }

private:
    Xoshiro256StarStar gen_;
};

}  // namespace vs
