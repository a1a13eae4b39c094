#pragma once
// What the rasteriser silently drops or greys out in an SVG, so that art tests
// catch it rather than a wrong picture on screen.

#include <string>
#include <vector>

namespace vs::test {

// One line per fault found in `svg`; empty when the drawing renders fully.
std::vector<std::string> svgFaults(const std::string& svg);

// Fails the current test for a drawing under the asset art folder that is
// missing, is not an SVG, or has any fault.
void expectDrawable(const std::string& artPath);

}  // namespace vs::test
