/*
 * Looks settings up in a public map that can also be filled directly; writes counts repeated
 * values too.
 */
#include "platform/core/MemorySettings.h"

namespace vs {

std::optional<std::string> MemorySettings::get(const std::string& name) const {
    auto it = values.find(name);
    return it == values.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void MemorySettings::set(const std::string& name, const std::string& value) {
    values[name] = value;
    ++writes;
}

}  // namespace vs
