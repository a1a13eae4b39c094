#pragma once
// A run's result: its provenance, the raw sums, the figures derived from them
// and the exact figures beside them, as text, JSON and a picture.

#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "RunPlan.h"
#include "Tally.h"
#include "slots/engine/ExactRtp.h"

namespace vs::parsheet {

// Raised whenever what a result file holds changes meaning, so that a merge
// refuses files of another format instead of misreading them.
inline constexpr int kResultFormat = 3;

struct Speed {
    int threads = 0;
    double seconds = 0;
};

struct Result {
    RunPlan run;
    std::optional<JobPlan> job;  // none: the whole run
    // A merge that lacks jobs, or holds interrupted ones: of how many jobs,
    // how many it has, and which are missing or partial.
    int jobCount = 0;
    int mergedJobs = 0;
    std::vector<int> missingJobs, partialJobs;
    bool partial = false;  // interrupted, or jobs missing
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
// The result's tables as CSV files: name and content, header row first.
std::vector<std::pair<std::string, std::string>> resultCsv(const Result& r);

// Reads a result; throws std::runtime_error with the reason (see readResult
// for the checks of its sums against its run).
Result resultFromJson(const std::string& text);
// "3, 17, 250-260": job numbers, in order, runs of them as ranges.
std::string jobRanges(const std::vector<int>& jobs);

}  // namespace vs::parsheet
