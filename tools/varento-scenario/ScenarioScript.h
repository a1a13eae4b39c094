#pragma once
// A scenario script: one step per line, '#' starts a comment. Set-up lines
// (store, seed, size, server) come before the first other step.

#include <string>
#include <vector>

namespace vs::scenario {

struct Step {
    int line = 0;              // 1-based line number in the script
    std::string source;        // the line as written
    std::string verb;
    std::vector<std::string> args;  // words after the verb
    std::string rest;          // everything after the first argument (expect-text, store)
};

struct Script {
    std::vector<Step> setup;
    std::vector<Step> steps;
};

// Parses a script; on a malformed line returns false with the message in error.
bool parseScript(const std::string& text, Script& out, std::string& error);

}  // namespace vs::scenario
