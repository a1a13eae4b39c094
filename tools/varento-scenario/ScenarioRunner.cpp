/*
 * Plays a parsed script on a Scene in a fixed order: set-up steps, services, stored rows, app
 * start, the remaining steps, and last a check that the chosen draws were made. The first failure
 * ends the run and is reported with its script line.
 */
#include "ScenarioRunner.h"

#include <exception>

#include "ScenarioScene.h"
#include "ScenarioVerbs.h"

namespace vs::scenario {

ScenarioRunner::ScenarioRunner(RunnerOptions options) : scene_(std::make_unique<Scene>(std::move(options))) {}
// Defined here because unique_ptr needs the complete Scene to delete it.
ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::run(const Script& script, std::ostream& out, std::ostream& err) {
    Scene& m = *scene_;
    const Step* current = nullptr;
    // The parser let through only steps of the table.
    const auto act = [&](const Step& s) {
        current = &s;
        findVerb(s.verb)->act(m, s, out);
    };
    try {
        for (const Step& s : script.setup) act(s);
        // Until the first step runs, a failure belongs to start-up and not to a script line.
        current = nullptr;
        // Holds a reference to the generator, so it must follow the set-up, which may replace it.
        m.outcomes = std::make_unique<ScenarioOutcomes>(*m.random);
        m.installServices();
        for (const auto& [name, value] : m.storedRows) m.storeValue(name, value);
        m.startApp();
        for (const Step& s : script.steps) act(s);
        // Passed by reference, so the report names the step that chose the draw, not the last one
        // run.
        m.outcomes->checkAllDrawn(current);
    } catch (const StepFailure& f) {
        if (current) err << "FAILED line " << current->line << ": " << current->source << "\n  " << f.reason << "\n";
        else err << "FAILED at start-up: " << f.reason << "\n";
        m.showTroubles(err);
        return false;
    } catch (const std::exception& e) {
        if (current) err << "FAILED line " << current->line << ": " << current->source << "\n  " << e.what() << "\n";
        else err << "FAILED at start-up: " << e.what() << "\n";
        m.showTroubles(err);
        return false;
    }
    return true;
}

}  // namespace vs::scenario
