#pragma once
// A run's result: its provenance, the raw sums, the figures derived from them
// and the exact figures beside them, as text, JSON and a picture.

#include <optional>
#include <string>
#include <vector>

#include "RunPlan.h"
#include "Tally.h"
#include "slots/engine/ExactRtp.h"

namespace vs::parsheet {

struct Speed {
    int threads = 0;
    double seconds = 0;
};

struct Result {
    RunPlan run;
    std::optional<JobPlan> job;  // none: the whole run
    std::vector<int> mergedJobs;  // a merge that lacks some of its jobs: those it has
    bool partial = false;         // interrupted, or jobs missing
    Tally sums;
    ExactFigures exact;
};

// The exact figures of the run's game, lines and double-up.
ExactFigures exactFor(const RunPlan& run);
// What a player who doubles each win up to K times keeps of it with an unlimited pool.
double doubleUpFactor(int steps);

Json provenanceJson(const RunPlan& run);
// One top-level key per line; speed, when given, on the first line alone.
std::string resultJson(const Result& r, const std::optional<Speed>& speed);
std::string resultText(const Result& r, const std::optional<Speed>& speed);
std::string resultSvg(const Result& r);

// Reads a result file; throws std::runtime_error with the reason.
Result resultFromJson(const std::string& text);

}  // namespace vs::parsheet
