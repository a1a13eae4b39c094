#pragma once
// The player's settings in a small text file of the data folder, one
// "name=value" line each under a header line. It is read once, when made,
// before the window opens; every change writes it whole. A file that does
// not read is logged and read as empty (the defaults); the next change
// replaces it. Nothing here waits on the account's store.

#include <map>
#include <string>

#include "platform/core/LogSink.h"
#include "platform/core/SettingsStore.h"

namespace vs {

class SettingsFile : public SettingsStore {
public:
    static constexpr const char* FILE_NAME = "settings.txt";
    static constexpr const char* HEADER = "varento-settings 1";
    // Larger than this is no settings file of ours: it is not read.
    static constexpr std::size_t kMaxBytes = 16 * 1024;

    // log: where failures go; may be null.
    SettingsFile(std::string path, LogSink* log);

    std::optional<std::string> get(const std::string& name) const override;
    // A name must be a word of letters, digits and '_', a value one line.
    void set(const std::string& name, const std::string& value) override;

    // Parses a file's text; false when it is not one of ours.
    static bool parse(const std::string& text, std::map<std::string, std::string>& out);
    static std::string serialize(const std::map<std::string, std::string>& values);

private:
    void note(const std::string& text) const;

    std::string path_;
    LogSink* log_;
    std::map<std::string, std::string> values_;
};

}  // namespace vs
