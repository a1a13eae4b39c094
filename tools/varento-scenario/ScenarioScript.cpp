#include "ScenarioScript.h"

#include <set>
#include <sstream>

namespace vs::scenario {

namespace {

const std::set<std::string> kSetupVerbs{"store", "seed", "size", "server"};
const std::set<std::string> kStepVerbs{"server", "wait", "press", "hold", "input", "click",
                                       "expect-text", "expect-frame", "expect-visible",
                                       "expect-sound", "expect-stored", "print", "shot"};

// Argument counts: {min, max}; -1 for no upper bound.
struct Arity { int min, max; };
Arity arityOf(const std::string& verb) {
    if (verb == "store") return {1, -1};
    if (verb == "seed" || verb == "wait" || verb == "press" || verb == "input" || verb == "click" ||
        verb == "expect-sound" || verb == "print" || verb == "shot" || verb == "server")
        return {1, 1};
    if (verb == "size" || verb == "hold" || verb == "expect-frame" || verb == "expect-visible") return {2, 2};
    if (verb == "expect-text") return {1, -1};
    if (verb == "expect-stored") return {1, -1};
    return {0, -1};
}

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return {};
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

}  // namespace

bool parseScript(const std::string& text, Script& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    bool inSetup = true;
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = raw;
        // A '#' starts a comment, except inside the free text of expect-text/store values.
        std::string head = trim(line);
        if (head.empty() || head[0] == '#') continue;
        Step step;
        step.line = lineNo;
        step.source = head;
        std::istringstream words(head);
        words >> step.verb;
        bool freeText = step.verb == "expect-text" || step.verb == "expect-stored" || step.verb == "store";
        if (!freeText) {
            size_t hash = head.find('#');
            if (hash != std::string::npos) head = trim(head.substr(0, hash));
            words = std::istringstream(head);
            words >> step.verb;
        }
        std::string w;
        while (words >> w) step.args.push_back(w);
        if (!step.args.empty()) {
            size_t pos = head.find(step.args[0], step.verb.size());
            size_t after = pos + step.args[0].size();
            step.rest = after < head.size() ? trim(head.substr(after)) : std::string();
        }
        Arity a = arityOf(step.verb);
        int n = static_cast<int>(step.args.size());
        bool known = kSetupVerbs.contains(step.verb) || kStepVerbs.contains(step.verb);
        if (!known) {
            error = "line " + std::to_string(lineNo) + ": unknown step '" + step.verb + "'";
            return false;
        }
        if (n < a.min || (a.max >= 0 && n > a.max)) {
            error = "line " + std::to_string(lineNo) + ": wrong number of arguments: " + step.source;
            return false;
        }
        if (inSetup && kSetupVerbs.contains(step.verb) && !(step.verb == "server" && !out.steps.empty())) {
            if (step.verb == "server" || step.verb == "store" || step.verb == "seed" || step.verb == "size") {
                out.setup.push_back(step);
                continue;
            }
        }
        if (!kStepVerbs.contains(step.verb)) {
            error = "line " + std::to_string(lineNo) + ": '" + step.verb + "' only belongs before the first step";
            return false;
        }
        inSetup = false;
        out.steps.push_back(step);
    }
    return true;
}

}  // namespace vs::scenario
