#pragma once
// Job results read back: each one checked whole against its run before it is
// added, then added up one file at a time, so that merging ten thousand jobs
// takes no more memory than merging two.

#include <string>
#include <vector>

#include "Report.h"

namespace vs::parsheet {

// Reads and checks a result file: it must parse, be of this tool's format,
// and its sums must fit its run (spins, stakes, buckets, series). Throws
// std::runtime_error with the reason.
Result readResult(const std::string& path);

// The result of the whole run from its jobs' files (a folder: its part-K.json
// files); throws vs::cli::UsageError for files of other runs, repeated jobs or
// a file that does not read.
Result mergeFiles(const std::vector<std::string>& files);

// The name the cluster scripts give job K's result in their folder.
std::string partFile(const std::string& dir, int job);

// The jobs of 1..count of this run without a whole result (present, sound,
// of this run and job, not interrupted) in dir; each one's reason in why.
std::vector<int> missingJobs(const RunPlan& run, int count, const std::string& dir, std::vector<std::string>& why);

}  // namespace vs::parsheet
