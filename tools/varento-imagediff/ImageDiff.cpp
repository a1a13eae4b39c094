/*
 * Walks two RGBA pictures of equal size, takes each pixel's largest channel difference, alpha
 * included, and counts the pixels beyond the tolerance. If the sizes or buffer lengths disagree it
 * returns at once, with sameSize false and diff untouched. A wanted diff starts as a copy of the
 * actual picture, which gives it its size before each pixel is repainted.
 */
#include "ImageDiff.h"

#include <algorithm>
#include <cstdlib>

namespace vs::imagediff {

Comparison compare(const Image& golden, const Image& actual, int tolerance, Image* diff) {
    Comparison c;
    c.sameSize = golden.w == actual.w && golden.h == actual.h &&
                 golden.rgba.size() == actual.rgba.size() &&
                 actual.rgba.size() == static_cast<std::size_t>(actual.w) * static_cast<std::size_t>(actual.h) * 4;
    if (!c.sameSize) return c;
    c.pixels = static_cast<std::int64_t>(actual.w) * actual.h;
    if (diff) *diff = actual;
    for (std::size_t p = 0; p < actual.rgba.size(); p += 4) {
        int worst = 0;
        for (std::size_t k = 0; k < 4; ++k) worst = std::max(worst, std::abs(golden.rgba[p + k] - actual.rgba[p + k]));
        c.largest = std::max(c.largest, worst);
        if (worst > tolerance) ++c.beyond;
        if (!diff) continue;
        std::uint8_t* out = &diff->rgba[p];
        if (worst > tolerance) {
            out[0] = 255, out[1] = 0, out[2] = 0;
        } else if (worst > 0) {
            out[0] = 160, out[1] = 80, out[2] = 0;
        } else {
            // Dividing the sum by 9 gives a third of the average brightness: 180, 90 and 90 become
            // 40, and white becomes 85, so the marks stand out.
            const auto grey = static_cast<std::uint8_t>((actual.rgba[p] + actual.rgba[p + 1] + actual.rgba[p + 2]) / 9);
            out[0] = out[1] = out[2] = grey;
        }
        out[3] = 255;
    }
    return c;
}

}  // namespace vs::imagediff
