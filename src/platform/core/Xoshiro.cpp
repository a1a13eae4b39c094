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

XoshiroRandom::XoshiroRandom() : gen_(deviceSeed()) {}

XoshiroRandom::XoshiroRandom(std::uint64_t seed) : gen_(seed) {}

}  // namespace vs
