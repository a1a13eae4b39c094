/*
 * Checks SVG text with substring and regex searches, without parsing the XML. svgFaults collects a
 * line for each problem, and expectDrawable loads a drawing from the art folder and turns each
 * line into a test failure.
 */
#include "support/SvgLint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace vs::test {

std::vector<std::string> svgFaults(const std::string& svg) {
    std::vector<std::string> faults;
    for (const char* banned : {"<text", "<filter", "filter=", "<clipPath", "clip-path", "<use", "<symbol", "rgba(",
                               "hsl(", "currentColor", "transparent"}) {
        // A construct is reported once however often it occurs, and a match anywhere in the text
        // counts, even inside a comment.
        if (svg.find(banned) != std::string::npos) faults.push_back(std::string("uses ") + banned);
    }
    static const std::regex gradientTag(R"~(<(linearGradient|radialGradient)\b[^>]*>)~");
    static const std::regex coord(R"~(\b(x1|x2|y1|y2|cx|cy|r|fx|fy)="([^"]*)\")~");
    for (std::sregex_iterator g(svg.begin(), svg.end(), gradientTag), end; g != end; ++g) {
        const std::string tag = g->str();
        // Coordinates in userSpaceOnUse are in the drawing's own units, so they need no percent
        // sign.
        if (tag.find("userSpaceOnUse") != std::string::npos) continue;
        for (std::sregex_iterator c(tag.begin(), tag.end(), coord); c != end; ++c) {
            const std::string v = (*c)[2];
            // For example, x2="100%" passes, while cx="0.5" or an empty value is reported.
            if (v.empty() || v.back() != '%') faults.push_back("gradient coordinate without %: " + c->str());
        }
    }
    // fill-opacity on an element filled by a gradient is ignored.
    static const std::regex gradientFillOpacity(
        R"~(<[^>]*fill="url\([^>]*fill-opacity=[^>]*>|<[^>]*fill-opacity=[^>]*fill="url\([^>]*>)~");
    // The pattern has two halves because the attributes may come in either order within the tag.
    if (std::regex_search(svg, gradientFillOpacity)) faults.push_back("fill-opacity on a gradient fill");
    // Colours must be hex (or none / a gradient): named colours render grey.
    static const std::regex colourAttr(R"~(\b(fill|stroke|stop-color)="([^"]*)\")~");
    for (std::sregex_iterator c(svg.begin(), svg.end(), colourAttr), end; c != end; ++c) {
        const std::string v = (*c)[2];
        // The shortest hex form, such as #fff, has 4 characters; "red" has no leading # and is
        // reported.
        if (v == "none" || v.rfind("url(#", 0) == 0 || (v.size() >= 4 && v[0] == '#')) continue;
        faults.push_back("non-hex colour: " + c->str());
    }
    return faults;
}

void expectDrawable(const std::string& artPath) {
    const std::filesystem::path file = std::filesystem::path(VS_SOURCE_ASSET_DIR) / "art" / artPath;
    if (!std::filesystem::is_regular_file(file)) {
        // ADD_FAILURE does not leave the function, so the return keeps a missing file from also
        // failing the checks below.
        ADD_FAILURE() << artPath << ": missing";
        return;
    }
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string svg = ss.str();
    EXPECT_NE(svg.find("<svg"), std::string::npos) << artPath;
    for (const auto& fault : svgFaults(svg)) ADD_FAILURE() << artPath << ": " << fault;
}

}  // namespace vs::test
