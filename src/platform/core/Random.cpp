/*
 * Hands out the installed random source, or else one static generator shared by every caller.
 */
#include "platform/core/Random.h"

#include "platform/core/Services.h"
#include "platform/core/Xoshiro.h"

namespace vs {

RandomSource& directRandom() {
    if (Services::installed() && Services::get().random) return *Services::get().random;
    static XoshiroRandom fallback;
    return fallback;
}

}  // namespace vs
