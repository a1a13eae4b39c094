#pragma once
// The player's remembered choices in the browser's local storage, one key per
// name ("varento-slots.NAME"), apart from the account. Storage the page may
// not use reads as no value and a set that fails is logged; play goes on.

#include "platform/core/LogSink.h"
#include "platform/core/SettingsStore.h"

namespace vs {

class BrowserSettings : public SettingsStore {
public:
    explicit BrowserSettings(LogSink& log) : log_(log) {}
    std::optional<std::string> get(const std::string& name) const override;
    void set(const std::string& name, const std::string& value) override;

private:
    LogSink& log_;
};

}  // namespace vs
