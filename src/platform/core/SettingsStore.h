#pragma once
// The player's few desktop choices (the window's mode, the sound switched
// off), kept by name apart from the account: a failure here never touches
// the balance, and a value that is missing reads as the default.

#include <optional>
#include <string>

namespace vs {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored value; none when it was never stored or could not be read.
    virtual std::optional<std::string> get(const std::string& name) const = 0;
    // Stores the value for the next run; a failure is logged, play goes on.
    virtual void set(const std::string& name, const std::string& value) = 0;
};

}  // namespace vs
