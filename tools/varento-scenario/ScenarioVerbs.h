#pragma once
// The verbs of a scenario script, one table line each: the verb's name, where
// it may stand, how many words follow it, its one-line help, the check of its
// words before the run and its action. The parser, the runner and --help all
// read this table; a new verb is one line of it.

#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "ScenarioScript.h"

namespace vs::scenario {

struct Scene;

// Where a verb may stand: in the set-up (before the first other step), among
// the steps, or in either.
enum class Place { SetUp, Steps, Either };

// How many words follow the verb.
struct WordCount {
    int min = 1;
    int max = 1;  // -1: no upper bound
};

struct Verb {
    std::string_view name;
    Place place = Place::Steps;
    WordCount words{};
    std::string_view usage;  // the words after the name, as the help and the README show them
    std::string_view help;
    // The words after the first are one free text, a '#' in it included.
    bool freeText = false;
    // Checks the words before the run starts; nullptr when their count is enough.
    bool (*check)(const Step& step, std::string& why) = nullptr;
    void (*act)(Scene& scene, const Step& step, std::ostream& out) = nullptr;
};

std::span<const Verb> verbs();
// nullptr for a word that is no verb.
const Verb* findVerb(std::string_view name);
// One line for each verb: "  NAME USAGE   help", set-up verbs marked.
std::string verbsHelp();

}  // namespace vs::scenario
