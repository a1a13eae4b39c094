#pragma once
// What the time server answers to one request head: the time at "/", and,
// when it serves a folder, that folder's files under /play/.

#include <filesystem>
#include <optional>
#include <string>

namespace vs::timeserver {

struct Settings {
    std::optional<std::filesystem::path> folder;  // served under kPlayPrefix
    std::optional<long long> fixedTime;          // answered in place of the clock
};

// Where the folder's files are: the root stays the time, as the desktop game
// asks it, and the page asks the same origin's root for the time.
inline constexpr const char* kPlayPrefix = "/play/";

// The whole answer (status line, headers, body) to a request head.
std::string answer(const std::string& head, const Settings& settings);

// A plain-text answer with no body beyond text; for errors and the busy answer.
std::string plainAnswer(int status, const char* reason, const std::string& text);

}  // namespace vs::timeserver
