#include "platform/core/RandomStreams.h"

namespace vs {

namespace {
// FNV-1a: stable across builds and platforms, unlike std::hash.
std::uint64_t nameHash(std::string_view name) {
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : name) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    return h;
}
}  // namespace

RandomStreams RandomStreams::drawnFrom(RandomSource& source) {
    // All 53 bits of the uniform float.
    return RandomStreams(static_cast<std::uint64_t>(source.nextDouble() * 0x1.0p53));
}

Xoshiro256StarStar RandomStreams::stream(std::string_view consumer) const {
    // The generator's seeding spreads the mixed word over its whole state, so
    // names that differ in one letter still give unrelated streams.
    return Xoshiro256StarStar(seed_ ^ nameHash(consumer));
}

}  // namespace vs
