#pragma once
// Settings held in memory, for tests and tools: what is set reads back until
// the object goes.

#include <map>

#include "platform/core/SettingsStore.h"

namespace vs {

class MemorySettings : public SettingsStore {
public:
    std::optional<std::string> get(const std::string& name) const override;
    void set(const std::string& name, const std::string& value) override;

    std::map<std::string, std::string> values;
    int writes = 0;  // calls of set
};

}  // namespace vs
