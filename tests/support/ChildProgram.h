#pragma once
// Runs a program of the build as its own process, for tests of what a run
// does as a whole (its exit status and what it prints). A run that outlives
// its time limit is killed and reported as such.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vs::test {

struct ProgramRun {
    bool started = false;
    bool timedOut = false;
    int exitStatus = -1;  // -1 unless it exited by itself
    std::string output;   // stdout and stderr together
};

// argv[0] is the program's path. env: variables to set (a value) or clear
// (none) on top of this process's environment.
ProgramRun runProgram(const std::vector<std::string>& argv,
                      const std::map<std::string, std::optional<std::string>>& env = {}, int timeoutMs = 20000);

}  // namespace vs::test
