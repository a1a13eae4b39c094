#pragma once
// Uniform random source behind both of the game's random draws.

#include <cstdint>

namespace vs {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform float in [0, 1) with 53 random bits.
    virtual double nextDouble() = 0;
};

}  // namespace vs
