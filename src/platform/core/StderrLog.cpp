#include "platform/core/StderrLog.h"

#include <cstdio>

namespace vs {

void StderrLog::line(const std::string& text) {
    // One write per line keeps lines whole when a worker logs at the same time.
    std::string out = text;
    out.push_back('\n');
    std::fwrite(out.data(), 1, out.size(), stderr);
}

}  // namespace vs
