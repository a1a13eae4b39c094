#include "platform/core/Xoshiro.h"

#include <random>

namespace vs {

namespace {
// splitmix64 spreads one seed over the whole state, so that no seed (zero
// included) leaves the state all zero.
std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
}  // namespace

XoshiroRandom::XoshiroRandom() {
    std::random_device rd;
    const std::uint64_t hi = rd();
    const std::uint64_t lo = rd();
    seed((hi << 32) ^ lo);
}

XoshiroRandom::XoshiroRandom(std::uint64_t s) { seed(s); }

void XoshiroRandom::seed(std::uint64_t s) {
    for (auto& word : s_) word = splitmix64(s);
}

}  // namespace vs
