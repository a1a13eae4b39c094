#pragma once
// The draws made while the app starts (each game's first screen and cards,
// the gamble page's history), each consumer from a stream of its own. Every
// stream follows from one seed and the consumer's name alone, so what one
// consumer draws does not depend on who else draws, in which order or how
// much: listing one more game changes no other game's or page's first screen.

#include <cstdint>
#include <string_view>

#include "platform/core/Random.h"
#include "platform/core/Xoshiro.h"

namespace vs {

class RandomStreams {
public:
    explicit RandomStreams(std::uint64_t seed) : seed_(seed) {}
    // The seed from one draw of source: a run takes exactly one start-up draw
    // from the direct source, however many consumers there are.
    static RandomStreams drawnFrom(RandomSource& source);

    // The consumer's stream: the same seed and name give the same stream.
    Xoshiro256StarStar stream(std::string_view consumer) const;
    std::uint64_t seed() const { return seed_; }

private:
    std::uint64_t seed_;
};

}  // namespace vs
