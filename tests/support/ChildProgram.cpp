/*
 * Runs another program with a changed environment, gathers its standard output and error in one
 * string, and reports whether it started, timed out and how it exited. The helpers prepare the
 * environment and the pointer arrays the spawn call needs. After spawning, the parent reads the
 * pipe until it closes or the deadline passes, then collects the child's status.
 */
#include "support/ChildProgram.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace vs::test {

namespace {

// Each variable named in the changes is first left out of the inherited set, then added back if it
// has a value. A change with no value therefore removes the variable, and one with a value never
// leaves two entries of the same name.
std::vector<std::string> environmentWith(const std::map<std::string, std::optional<std::string>>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (!changes.contains(entry.substr(0, entry.find('=')))) env.push_back(entry);
    }
    for (const auto& [name, value] : changes)
        if (value) env.push_back(name + "=" + *value);
    return env;
}

// The pointers lead into the given strings, which must stay alive and unchanged while the array is
// used. The closing null marks the end of the array for posix_spawn.
std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

ProgramRun runProgram(const std::vector<std::string>& argvIn,
                      const std::map<std::string, std::optional<std::string>>& envChanges, int timeoutMs) {
    ProgramRun run;
    std::vector<std::string> args = argvIn;
    std::vector<std::string> env = environmentWith(envChanges);
    std::vector<char*> argv = pointers(args), envp = pointers(env);
    int out[2];
    // Close-on-exec keeps both pipe ends out of the new program; the copies made on descriptors 1
    // and 2 do not inherit the flag and stay open.
    if (pipe2(out, O_CLOEXEC) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, out[1], 2);
    pid_t pid = -1;
    // The first argument must be a path to the program, as posix_spawn does not search PATH.
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end has to be closed, or the read below would never see the end of the
    // output.
    close(out[1]);
    if (rc != 0) {
        close(out[0]);
        return run;
    }
    run.started = true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    char buf[4096];
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            run.timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        pollfd p{out[0], POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        // A poll that ran out of time goes back to the top, where the deadline check ends the
        // loop.
        if (r <= 0) continue;
        const ssize_t n = read(out[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the program and its children closed the output
        run.output.append(buf, static_cast<std::size_t>(n));
    }
    close(out[0]);
    int status = 0;
    // The child is collected after a kill too, so no zombie is left; a wait interrupted by a
    // signal is repeated.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A program ended by a signal or by the time limit has no exit code, so exitStatus keeps its
    // initial value.
    if (!run.timedOut && WIFEXITED(status)) run.exitStatus = WEXITSTATUS(status);
    return run;
}

}  // namespace vs::test
