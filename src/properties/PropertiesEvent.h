#pragma once
// The notice the properties store sends to its listeners: a kind and, for
// completions, the name and value of the request.

#include <optional>
#include <string>

namespace vs {

struct PropertiesData {
    PropertiesData(std::string name, std::optional<std::string> value,
                   std::optional<std::string> error = std::nullopt)
        : name(std::move(name)), value(std::move(value)), error(std::move(error)) {}
    std::string name;
    std::optional<std::string> value;  // none: nothing is stored under name
    // Set when the request failed (the database did not open, the statement
    // failed): a failed read is not a missing value, and a failed write stored nothing.
    std::optional<std::string> error;
    bool operator==(const PropertiesData&) const = default;
};

class PropertiesEvent {
public:
    static constexpr const char* INIT_SUCCESS = "init_success";
    static constexpr const char* READ_RESULT = "read_result";
    // Writes complete under the same kind as reads: a listener for either gets both.
    static constexpr const char* WRITE_RESULT = "read_result";

    explicit PropertiesEvent(std::string type, std::optional<PropertiesData> data = std::nullopt)
        : type(std::move(type)), data(std::move(data)) {}

    std::string type;
    std::optional<PropertiesData> data;
};

}  // namespace vs
