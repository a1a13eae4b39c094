#include "slots/engine/RandomContext.h"

#include "client/Common.h"

namespace vs {

double CommonRandomContext::direct() { return Common::rand(true); }
double CommonRandomContext::pooled() { return Common::rand(false); }

RandomContext& appRandom() {
    static CommonRandomContext instance;
    return instance;
}

Xoshiro256::Xoshiro256(std::uint64_t seed, std::uint64_t stream)
    : gen_(seed ^ (stream * 0xD1B54A32D192ED03ull + 0x8CB92BA72F3D8DD7ull)) {}

}  // namespace vs
