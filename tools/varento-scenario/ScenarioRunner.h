#pragma once
// Runs a scenario script against the real app on the virtual clock, with the
// real renderer drawing off screen and the real SQLite store in a data folder.

#include <memory>
#include <ostream>
#include <string>

#include "ScenarioScript.h"

namespace vs::scenario {

struct Scene;

struct RunnerOptions {
    std::string dataDir;   // the store's folder (made when missing)
    std::string outDir;    // where shots go
    // Non-empty: every save of the account is written here as it is issued
    // and when the store answers, one line each, for an audit after a kill.
    std::string saveLog;
};

class ScenarioRunner {
public:
    explicit ScenarioRunner(RunnerOptions options);
    ~ScenarioRunner();
    // Runs the script; false with the failing line and reason on `err`.
    bool run(const Script& script, std::ostream& out, std::ostream& err);

private:
    std::unique_ptr<Scene> scene_;
};

}  // namespace vs::scenario
