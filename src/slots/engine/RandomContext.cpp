#include "slots/engine/RandomContext.h"

#include "client/Common.h"

namespace vs {

double CommonRandomContext::direct() { return Common::rand(true); }
double CommonRandomContext::pooled() { return Common::rand(false); }

RandomContext& appRandom() {
    static CommonRandomContext instance;
    return instance;
}

namespace {
std::uint64_t splitmix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

Xoshiro256::Xoshiro256(std::uint64_t seed, std::uint64_t stream) {
    std::uint64_t x = seed ^ (stream * 0xD1B54A32D192ED03ull + 0x8CB92BA72F3D8DD7ull);
    for (auto& s : s_) s = splitmix(x);
}

}  // namespace vs
