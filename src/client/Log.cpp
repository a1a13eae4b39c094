#include "client/Log.h"

#include <array>
#include <string_view>

#include "platform/core/Services.h"

namespace vs {

namespace {
const std::array<std::string_view, 6> kMutedSources = {"GameClient", "PageLoader", "InputInterface",
                                                       "Common",     "Terminal",   ""};
}  // namespace

bool Log::isMuted(const std::string& message) {
    const auto arrow = message.find("->");
    if (arrow == std::string::npos) return false;
    const std::string_view source(message.data(), arrow);
    for (auto muted : kMutedSources)
        if (source == muted) return true;
    return false;
}

void Log::write(const std::string& message) {
    if (isMuted(message)) return;
    // The log stamps each entry with the local time.
    const auto arrow = message.find("->");
    if (arrow == std::string::npos) return devLog().debug("Log", message);
    devLog().debug(message.substr(0, arrow), message.substr(arrow + 2));
}

}  // namespace vs
