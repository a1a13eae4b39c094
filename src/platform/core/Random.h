#pragma once
// Uniform random source behind both of the game's random draws.

#include <cmath>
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

// The installed platform's source. Code that runs without an installed
// platform (a tool, a plain unit test) still gets good random numbers rather
// than a crash.
RandomSource& directRandom();

// The integer from min to max, both included, that the uniform float u in
// [0, 1) picks: floor(u * (max - min + 1)) + min.
inline int scaleToRange(double u, int min, int max) {
    const double span = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return static_cast<int>(std::floor(u * span) + min);
}

}  // namespace vs
