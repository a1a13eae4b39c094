/*
 * Reads result files back, checks their sums against the run they claim, and either adds them up
 * to one result or reports which jobs still lack a complete file. Both ways go through readResult,
 * which parses and then checks. In a merge the first file sets the run, the number of jobs and the
 * provenance that the later files must match; their tallies are added and their series go into a
 * SeriesSums, from which the running series is drawn at the end. A bad file ends a merge with a
 * UsageError, while the search for missing jobs takes it as a reason to report and goes on.
 */
#include "Merge.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include "SeriesSums.h"
#include "cli/CommandLine.h"

namespace vs::parsheet {

namespace {

using vs::cli::UsageError;

// Sessions from first up to but not including last.
struct Span {
    std::int64_t first = 0, last = 0;
};

Span spanOf(const Result& r) {
    // A result without a job covers the whole run.
    if (!r.job) return {0, r.run.sessions()};
    return {r.job->firstSession(r.run), r.job->lastSession(r.run)};
}

// What a sound result of its run holds, checked before anything is added up.
void checkSums(const Result& r) {
    const Tally& t = r.sums;
    // With more jobs than sessions some job would have no session of its own.
    if (r.job && r.job->count > r.run.sessions())
        throw std::runtime_error("a job of " + std::to_string(r.job->count) + " but the run has only " +
                                 std::to_string(r.run.sessions()) + " sessions");
    const Span span = spanOf(r);
    const std::int64_t spins = r.run.spinsBefore(span.last) - r.run.spinsBefore(span.first);
    // A finished part must hold exactly the spins of its sessions; an interrupted one may hold
    // fewer, even none, but not more.
    if (t.paidSpins < 0 || t.paidSpins > spins || (!r.partial && t.paidSpins != spins))
        throw std::runtime_error("holds " + std::to_string(t.paidSpins) + " paid spins, its part of the run " +
                                 std::to_string(spins) + (r.partial ? " at most" : ""));
    // The cast stands before the product so that it is worked out in Wide.
    if (t.stake != static_cast<Wide>(t.paidSpins) * r.run.stakePerSpin())
        throw std::runtime_error("its stake is not its paid spins' stake");
    // Each round belongs to one bucket, so counts and winnings over the buckets must give the
    // totals again. The typed zeros matter: accumulate adds in the type of its start value, and a
    // plain 0 would add in int.
    const std::int64_t rounds = std::accumulate(t.buckets.begin(), t.buckets.end(), std::int64_t{0});
    const Wide won = std::accumulate(t.bucketWon.begin(), t.bucketWon.end(), Wide{0});
    if (rounds != t.paidSpins || won != t.won) throw std::runtime_error("its win buckets do not add up to its rounds");
    // Nothing of this sum is kept; it is made so that a series that does not fit the run is
    // refused here, before a merge adds anything.
    SeriesSums(r.run).addPart(span.first, span.last, t);
}

std::string text(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    // mergeFiles recognises this message by its first words, so the two have to change together.
    if (!f) throw std::runtime_error("cannot read " + path);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

// A folder stands for its part-K.json files, in the order of K.
std::vector<std::string> expandFolders(const std::vector<std::string>& args) {
    std::vector<std::string> files;
    for (const auto& a : args) {
        if (!std::filesystem::is_directory(a)) {
            files.push_back(a);
            continue;
        }
        std::vector<std::pair<long long, std::string>> parts;
        for (const auto& e : std::filesystem::directory_iterator(a)) {
            const std::string name = e.path().filename().string();
            // The shortest name that fits, part-K.json with one digit, has 5 + 1 + 5 = 11
            // characters. Other files in the folder are passed over without an error.
            if (name.size() < 11 || name.rfind("part-", 0) != 0 || name.substr(name.size() - 5) != ".json") continue;
            const std::string k = name.substr(5, name.size() - 10);
            // Nine digits at most keep stoll within its range, and digits only keep it from
            // throwing.
            if (k.empty() || k.size() > 9 || k.find_first_not_of("0123456789") != std::string::npos) continue;
            parts.emplace_back(std::stoll(k), e.path().string());
        }
        if (parts.empty()) throw UsageError(a + " holds no part-K.json file");
        // A folder is listed in no set order, and sorting by name would put part-10 before part-2;
        // the number comes first in the pair and decides.
        std::sort(parts.begin(), parts.end());
        for (auto& p : parts) files.push_back(std::move(p.second));
    }
    return files;
}

}  // namespace

Result readResult(const std::string& path) {
    Result r = resultFromJson(text(path));
    checkSums(r);
    return r;
}

Result mergeFiles(const std::vector<std::string>& args) {
    const std::vector<std::string> files = expandFolders(args);
    Result r;
    std::optional<SeriesSums> series;
    Json provenance;
    std::vector<char> seen;  // by job number; a set would grow some 40 bytes a job
    int merged = 0;
    std::vector<int> partial;
    for (std::size_t i = 0; i < files.size(); ++i) {
        Result p;
        try {
            p = readResult(files[i]);
        } catch (const std::runtime_error& e) {
            const std::string why = e.what();
            // A file that cannot be opened is already named in its message; the other reasons get
            // the path put in front.
            throw UsageError(why.rfind("cannot read", 0) == 0 ? why : files[i] + ": " + why);
        }
        if (i == 0) {
            r.run = p.run;
            // A result read from a file carries no exact figures, so they are worked out here,
            // once, since the later files must be of the same run.
            r.exact = exactFor(r.run);
            provenance = provenanceJson(r.run);
            if (!p.job) {
                if (files.size() > 1) throw UsageError(files[i] + " holds a whole run, not a job");
                // A whole run given alone is passed on with its own sums and series; together with
                // other files it is refused, as its sessions would count twice.
                r.sums = p.sums;
                r.partial = p.partial;
                return r;
            }
            r.jobCount = p.job->count;
            // One place more than there are jobs, since jobs are numbered from 1 and place 0 stays
            // unused.
            seen.assign(static_cast<std::size_t>(r.jobCount) + 1, 0);
            r.sums = Tally(findShippedGame(r.run.game)->rules().tables().symbolCount());
            series.emplace(r.run);
        } else if (provenanceJson(p.run) != provenance) {
            throw UsageError(files[i] + ": its provenance differs from " + files.front() + "'s: " +
                             provenanceJson(p.run).dump() + " against " + provenance.dump());
        }
        if (!p.job) throw UsageError(files[i] + " holds a whole run, not a job");
        // Has to come before the lookup in seen: an index is only known to be within its own
        // file's count, and a larger count could reach past the end.
        if (p.job->count != r.jobCount)
            throw UsageError(files[i] + " is a job of " + std::to_string(p.job->count) + ", the others of " +
                             std::to_string(r.jobCount));
        // The count is 0 the first time a job turns up, so only a second file of the same job is
        // refused.
        if (seen[static_cast<std::size_t>(p.job->index)]++)
            throw UsageError(files[i] + " repeats job " + std::to_string(p.job->index));
        ++merged;
        if (p.partial) partial.push_back(p.job->index);
        r.sums.add(p.sums);
        series->addPart(p.job->firstSession(r.run), p.job->lastSession(r.run), p.sums);
    }
    r.sums.series = series->points(0, r.run.sessions());
    for (int k = 1; k <= r.jobCount; ++k)
        if (!seen[static_cast<std::size_t>(k)]) r.missingJobs.push_back(k);
    // Files come in the order given on the command line, while jobRanges needs rising numbers to
    // fold them; missingJobs is rising already from the loop above.
    std::sort(partial.begin(), partial.end());
    r.partialJobs = partial;
    r.mergedJobs = merged;
    r.partial = !r.missingJobs.empty() || !r.partialJobs.empty();
    return r;
}

std::string partFile(const std::string& dir, int job) { return dir + "/part-" + std::to_string(job) + ".json"; }

void findMissingJobs(const RunPlan& run, int count, const std::string& dir,
                     const std::function<void(int, const std::string&)>& missing) {
    const Json provenance = provenanceJson(run);
    for (int k = 1; k <= count; ++k) {
        const std::string path = partFile(dir, k);
        // Stays empty for a job that is present and complete; any text makes it missing.
        std::string reason;
        if (!std::filesystem::exists(path)) {
            reason = "no file";
        } else {
            try {
                const Result p = readResult(path);
                if (provenanceJson(p.run) != provenance) reason = "of another run: " + provenanceJson(p.run).dump();
                else if (!p.job || p.job->index != k || p.job->count != count) reason = "not job " + std::to_string(k) + "/" + std::to_string(count);
                else if (p.partial) reason = "partial (its job was interrupted)";
            } catch (const std::runtime_error& e) {
                // A damaged file counts as missing, with its error as the reason, and the search
                // goes on to the next job.
                reason = e.what();
            }
        }
        if (!reason.empty()) missing(k, path + ": " + reason);
    }
}

}  // namespace vs::parsheet
