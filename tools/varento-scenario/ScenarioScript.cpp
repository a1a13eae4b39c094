/*
 * Turns the text of a scenario script into steps, and the words of a single step into typed
 * choices. Each line is trimmed, matched to its entry in the verb table, stripped of its comment,
 * counted and checked, then filed as set-up or as a step; the first bad line ends the parse with
 * its number in the message. The read functions return false with a reason instead of throwing, so
 * the verb table's checks can call them while the script is still being parsed.
 */
#include "ScenarioScript.h"

#include <algorithm>
#include <array>
#include <sstream>

#include "ScenarioVerbs.h"
#include "lobby/CardsBonusTables.h"

namespace vs::scenario {

namespace {

// Takes digits only, so a sign, a blank or a point is refused. Nine digits at most keep the value
// at 999999999, inside a 32-bit int, so std::stoi can't throw here.
bool wholeNumber(const std::string& s, int& out) {
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    out = std::stoi(s);
    return true;
}

// Dropping '\r' lets a script with Windows line ends parse like any other, since std::getline only
// takes off the '\n'.
std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

// Adds to out without clearing it, so pass an empty Script. After a failure it still holds the
// steps of the lines before the bad one.
bool parseScript(const std::string& text, Script& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string head = trim(raw);
        if (head.empty() || head[0] == '#') continue;
        Step step;
        step.line = lineNo;
        step.source = head;
        std::istringstream words(head);
        words >> step.verb;
        // A '#' starts a comment, except inside the free text of a verb that takes one.
        const Verb* verb = findVerb(step.verb);
        // The verb is looked up twice because only its entry says whether a '#' is text. An
        // unknown first word is cut too: "wait#5" becomes "wait", which is then refused for its
        // missing argument. step.source keeps the uncut line for the messages.
        if (!verb || !verb->freeText) {
            size_t hash = head.find('#');
            if (hash != std::string::npos) head = trim(head.substr(0, hash));
            words = std::istringstream(head);
            words >> step.verb;
            verb = findVerb(step.verb);
        }
        if (!verb) {
            error = "line " + std::to_string(lineNo) + ": unknown step '" + step.verb + "'";
            return false;
        }
        std::string w;
        while (words >> w) step.args.push_back(w);
        if (!step.args.empty()) {
            // The search starts behind the verb because the first argument may also occur inside
            // it: in "store or 1" it begins at 5 and finds "or" at 6, not at 2, which leaves "1"
            // as the rest. Cutting from head, not joining args, keeps the spacing inside a free
            // text.
            size_t pos = head.find(step.args[0], step.verb.size());
            size_t after = pos + step.args[0].size();
            step.rest = after < head.size() ? trim(head.substr(after)) : std::string();
        }
        const int n = static_cast<int>(step.args.size());
        if (n < verb->words.min || (verb->words.max >= 0 && n > verb->words.max)) {
            error = "line " + std::to_string(lineNo) + ": wrong number of arguments: " + step.source;
            return false;
        }
        std::string why;
        // Runs after the count, so a check may read args[0] without looking at the size first.
        if (verb->check && !verb->check(step, why)) {
            error = "line " + std::to_string(lineNo) + ": " + why + ": " + step.source;
            return false;
        }
        // A verb that may stand in either place counts as set-up until the first real step:
        // "server fail" goes to setup at the top of a script and to steps further down.
        if (verb->place != Place::Steps && out.steps.empty()) {
            out.setup.push_back(step);
        } else if (verb->place == Place::SetUp) {
            error = "line " + std::to_string(lineNo) + ": '" + step.verb + "' only belongs before the first step";
            return false;
        } else {
            out.steps.push_back(step);
        }
    }
    return true;
}

bool readChosenScreen(const Step& step, ChosenScreen& out, std::string& error) {
    out = ChosenScreen{};
    std::vector<std::string> words = step.args;
    // The count is taken off first so that it isn't counted as a symbol: nine numbers and "x3"
    // give nine symbols and times 3. "x0" is refused, and without a count times stays 1.
    if (!words.empty() && words.back().size() > 1 && words.back()[0] == 'x') {
        if (!wholeNumber(words.back().substr(1), out.times) || out.times < 1) {
            error = "'" + words.back() + "' is not a count of spins (x1, x2, ...)";
            return false;
        }
        words.pop_back();
    }
    if (words.size() != 9 && words.size() != 15) {
        error = "a screen holds 15 symbols (five reels) or 9 (three reels), not " + std::to_string(words.size());
        return false;
    }
    for (const std::string& w : words) {
        int s = 0;
        if (!wholeNumber(w, s)) {
            error = "'" + w + "' is not a symbol number";
            return false;
        }
        out.symbols.push_back(s);
    }
    return true;
}

bool readChance(const Step& step, double& out, std::string& error) {
    const std::string& w = step.args[0];
    try {
        std::size_t used = 0;
        out = std::stod(w, &used);
        // std::stod stops at the first character it can't use, so used catches "0.5abc". "nan"
        // fails both comparisons, and a word that makes std::stod throw ends at the same message.
        if (used == w.size() && out >= 0 && out < 1) return true;
    } catch (...) {
    }
    error = "'" + w + "' is not a value from 0 up to but not including 1";
    return false;
}

// The match is exact, lower case included. The pointer leads into a static table, so it stays
// valid after the call; an unknown name gives nullptr.
const CardName* findCard(std::string_view name) {
    static constexpr std::array<CardName, 4> kCards{{
        {"hearts", doubleUp::Hearts, gamble::Hearts},
        {"diamonds", doubleUp::Diamonds, gamble::Diamonds},
        {"clubs", doubleUp::Clubs, gamble::Clubs},
        {"spades", doubleUp::Spades, gamble::Spades},
    }};
    for (const CardName& c : kCards)
        if (c.name == name) return &c;
    return nullptr;
}

bool readCardOrder(const Step& step, std::vector<int>& valueIndexes, std::string& error) {
    const auto& wins = cardsBonus::cardsWins;
    std::array<bool, cardsBonus::kCards> dealt{};
    valueIndexes.clear();
    if (step.args.size() != wins.size()) {
        error = "a deal holds " + std::to_string(wins.size()) + " cards, not " + std::to_string(step.args.size());
        return false;
    }
    for (const std::string& w : step.args) {
        int value = 0;
        if (!wholeNumber(w, value)) {
            error = "'" + w + "' is not a card value";
            return false;
        }
        // Finds the first card of this value not dealt yet. Were indexes 2 and 5 both worth 10,
        // the first 10 would read as 2, the next as 5, and a third would be refused. With the
        // count checked above, success means each index is used exactly once.
        std::size_t v = 0;
        while (v < wins.size() && (dealt[v] || wins[v] != value)) ++v;
        if (v == wins.size()) {
            const auto copies = std::count(wins.begin(), wins.end(), value);
            error = copies == 0 ? "no card is worth " + w
                                : "only " + std::to_string(copies) + " cards are worth " + w;
            return false;
        }
        dealt[v] = true;
        valueIndexes.push_back(static_cast<int>(v));
    }
    return true;
}

bool readKey(const Step& step, KeyEvent& out, std::string& error) {
    std::string_view name = step.args[0];
    constexpr std::string_view kAlt = "ALT+";
    out = KeyEvent{};
    // The prefix is cut from the view only, so the error below still quotes the word as written.
    if (name.substr(0, kAlt.size()) == kAlt) {
        out.alt = true;
        name.remove_prefix(kAlt.size());
    }
    const std::optional<Key> key = keyNamed(name);
    if (!key) {
        error = "unknown key '" + step.args[0] + "': 0 to 9, LEFT, RIGHT, UP, DOWN, ENTER, SPACE, ESCAPE, F11 or M";
        return false;
    }
    out.key = *key;
    return true;
}

}  // namespace vs::scenario
