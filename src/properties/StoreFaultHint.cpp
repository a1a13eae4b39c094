/*
 * Picks one line of advice for the player by searching a lower-cased copy of the store's reason
 * for known phrases.
 */
#include "properties/StoreFaultHint.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace vs {

namespace {

bool mentions(const std::string& lowered, const char* word) { return lowered.find(word) != std::string::npos; }

}  // namespace

std::string storeFaultHint(const std::string& reason) {
    std::string r = reason;
    // std::tolower is undefined for negative values other than EOF, hence the unsigned char; the
    // phrases below must stay lower case to match.
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The first that fits; the words are SQLite's and the system's own.
    static const std::array<std::pair<std::array<const char*, 3>, const char*>, 5> kHints{{
        {{"full", "no space", nullptr}, "The disk is full: free some space, then retry."},
        {{"locked", "busy", "another copy"}, "Close other copies of the game, then retry."},
        {{"readonly", "read-only", "permission"}, "Let the account's file be written, then retry."},
        {{"i/o error", "disk i/o", nullptr}, "The disk does not answer: check it, then retry."},
        {{"unable to open", "cannot open", "cannot create"}, "Check the game's data folder, then retry."},
    }};
    // Rows are tried from the top, so a reason with both "disk i/o" and "unable to open" gets the
    // disk advice. Two-phrase rows end in nullptr, which must not reach the search.
    for (const auto& [words, hint] : kHints)
        for (const char* w : words)
            if (w && mentions(r, w)) return std::string("Nothing has been changed. ") + hint;
    return "Nothing has been changed. Retry, or quit and look at the game's log.";
}

}  // namespace vs
