#pragma once
// Job results read back: each one checked whole against its run before it is
// added, then added up one file at a time, so that merging ten thousand jobs
// takes no more memory than merging two.

#include <functional>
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

// Calls missing(K, why) for each job K of 1..count, in order, without a whole
// result (present, sound, of this run and job, not interrupted) in dir.
void findMissingJobs(const RunPlan& run, int count, const std::string& dir,
                     const std::function<void(int, const std::string&)>& missing);

}  // namespace vs::parsheet
