/*
 * Turns a seed into generator state and jumps that state far ahead. Both XoshiroRandom
 * constructors hand one 64-bit seed to gen_, whose constructor expands it to four words.
 */
#include "platform/core/Xoshiro.h"

#include <random>

namespace vs {

namespace {
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// The device yields 32 bits a call, so two calls fill the upper and lower halves of the seed.
std::uint64_t deviceSeed() {
    std::random_device rd;
    const std::uint64_t hi = rd();
    const std::uint64_t lo = rd();
    return (hi << 32) ^ lo;
}
}  // namespace

Xoshiro256StarStar::Xoshiro256StarStar(std::uint64_t seed) {
    for (auto& word : s_) word = splitmix64(seed);
}

void Xoshiro256StarStar::jump() {
    // The polynomial x^(2^128) modulo the generator's characteristic polynomial.
    static constexpr std::uint64_t kJump[] = {0x180ec6d33cfd0abaULL, 0xd5a61266f0c9392cULL,
                                              0xa9582618e03fc9aaULL, 0x39abdc4529b1661cULL};
    std::array<std::uint64_t, 4> acc{};
    for (std::uint64_t word : kJump)
        for (int b = 0; b < 64; ++b) {
            if (word & (std::uint64_t{1} << b))
                for (std::size_t i = 0; i < 4; ++i) acc[i] ^= s_[i];
            // Steps for every bit, set or not: acc gathers by XOR the states met at the set bits,
            // over 256 steps in all.
            next();
        }
    s_ = acc;
}

XoshiroRandom::XoshiroRandom() : gen_(deviceSeed()) {}

XoshiroRandom::XoshiroRandom(std::uint64_t seed) : gen_(seed) {}

}  // namespace vs
