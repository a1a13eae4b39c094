#pragma once
// Uniform random source behind both of the game's random draws.

#include <cstddef>
#include <cstdint>

namespace vs {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform float in [0, 1) with 53 random bits.
    virtual double nextDouble() = 0;
    // n draws in a row into out, the same as n calls of nextDouble(); a source
    // may do it faster.
    virtual void fill(double* out, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) out[i] = nextDouble();
    }
};

}  // namespace vs
