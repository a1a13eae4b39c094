#pragma once
// Sets or clears one environment variable for a scope, and puts it back after.

#include <optional>
#include <string>

namespace vs::test {

class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value);
    ~EnvVar();
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

}  // namespace vs::test
