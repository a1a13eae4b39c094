#include "slots/engine/RandomContext.h"

#include "client/Common.h"

namespace vs {

double CommonRandomContext::direct() { return Common::rand(true); }
double CommonRandomContext::pooled() { return Common::rand(false); }

RandomContext& appRandom() {
    static CommonRandomContext instance;
    return instance;
}

// The seed is offset so that tests keep the sequences they were written on.
SimRandomContext::SimRandomContext(std::uint64_t seed) : gen_(seed ^ 0x8CB92BA72F3D8DD7ull) { fast_ = &gen_; }

}  // namespace vs
