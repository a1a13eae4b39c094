#pragma once
// Compares two pictures pixel by pixel: how many pixels differ by more than a
// tolerance in any channel, and a picture that shows where.

#include <cstdint>
#include <vector>

namespace vs::imagediff {

// 8-bit RGBA, row by row.
struct Image {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
};

struct Comparison {
    bool sameSize = false;
    std::int64_t pixels = 0;  // compared
    std::int64_t beyond = 0;  // differing by more than the tolerance in some channel
    int largest = 0;          // the largest difference of any channel
    double share() const { return pixels ? static_cast<double>(beyond) / static_cast<double>(pixels) : 0; }
};

// diff, when given, becomes the actual picture dimmed to grey with every pixel
// beyond the tolerance in red and every smaller difference in dark orange.
Comparison compare(const Image& golden, const Image& actual, int tolerance, Image* diff);

}  // namespace vs::imagediff
