/*
 * Keeps the settings in a map that the constructor loads from the file and that is written out
 * whole on each real change. get() answers from the map alone, while set() checks, stores and then
 * replaces the file. parse() and set() apply the same two checks, so what serialize() writes from
 * the map parses back to the same entries.
 */
#include "platform/os/SettingsFile.h"

#include <algorithm>
#include <sstream>

#include "platform/os/FileAside.h"
#include "platform/os/FileReplace.h"
#include "platform/os/RegularFile.h"

namespace vs {

namespace {

// With '=' and line breaks shut out of names, parse() can split a line at its first '='.
bool validName(const std::string& name) {
    return !name.empty() && name.size() <= 64 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// An empty value passes, and so does one with '=' in it; a line break would cut the entry in two
// in the file.
bool validValue(const std::string& value) {
    return value.size() <= 256 && value.find_first_of("\r\n") == std::string::npos;
}

}  // namespace

SettingsFile::SettingsFile(std::string path, LogSink* log) : path_(std::move(path)), log_(log) {
    // No file yet is a first run; anything else is worth a line.
    using State = RegularFileRead::State;
    const RegularFileRead file = readRegularFile(path_, kMaxBytes);
    if (file.state == State::missing) return;
    if (file.state == State::notAFile) {
        // Kept for a look under its own name; the next change makes a file.
        std::string error;
        const std::string aside = keepAside(path_, "not-a-file", error);
        note(path_ + " is not a file; the defaults are used" + (aside.empty() ? "; " + error : "; kept as " + aside));
        return;
    }
    if (file.state == State::failed) {
        note("cannot read " + path_ + ": " + file.error);
        return;
    }
    // A file over the limit comes back without text, so it takes the same way as one that does not
    // parse.
    if (file.state == State::tooLarge || !parse(file.text, values_)) {
        values_.clear();
        note(path_ + " does not read as settings; the defaults are used");
    }
}

std::optional<std::string> SettingsFile::get(const std::string& name) const {
    auto it = values_.find(name);
    return it == values_.end() ? std::nullopt : std::optional<std::string>(it->second);
}

void SettingsFile::set(const std::string& name, const std::string& value) {
    if (!validName(name) || !validValue(value)) {
        note("refused " + name);
        return;
    }
    auto it = values_.find(name);
    if (it != values_.end() && it->second == value) return;
    // The map changes before the write, so after a failed write, which is logged, the new value
    // still holds for this run.
    values_[name] = value;
    std::string error;
    if (!replaceFile(path_, serialize(values_), error)) note(error);
}

bool SettingsFile::parse(const std::string& text, std::map<std::string, std::string>& out) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != HEADER) return false;
    std::map<std::string, std::string> values;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) return false;
        // "a=b=c" gives the name a and the value "b=c". A name that comes twice keeps its last
        // value.
        std::string name = line.substr(0, eq), value = line.substr(eq + 1);
        if (!validName(name) || !validValue(value)) return false;
        values[name] = value;
    }
    // Assigned only once every line has passed, so a bad line leaves out as it was.
    out = std::move(values);
    return true;
}

std::string SettingsFile::serialize(const std::map<std::string, std::string>& values) {
    std::string text = std::string(HEADER) + "\n";
    for (const auto& [name, value] : values) text += name + "=" + value + "\n";
    return text;
}

void SettingsFile::note(const std::string& text) const {
    if (log_) log_->warning("Settings", text);
}

}  // namespace vs
