// varento-scenario SCRIPT [--data DIR] [--out DIR] [--log-saves FILE]: runs the real app on the
// virtual clock, off screen, step by step; exits non-zero on the first failed step.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>

#include "ScenarioRunner.h"
#include "ScenarioScript.h"
#include "platform/os/DataDirLock.h"

namespace fs = std::filesystem;

static int usage() {
    std::cerr << "usage: varento-scenario SCRIPT [--data DIR] [--out DIR] [--log-saves FILE]\n";
    return 2;
}

int main(int argc, char** argv) {
    std::string scriptPath, dataDir, outDir = ".", saveLog;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) dataDir = argv[++i];
        else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--log-saves" && i + 1 < argc) saveLog = argv[++i];
        else if (!a.empty() && a[0] != '-' && scriptPath.empty()) scriptPath = a;
        else return usage();
    }
    if (scriptPath.empty()) return usage();

    std::ifstream in(scriptPath);
    if (!in) {
        std::cerr << "cannot read " << scriptPath << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    vs::scenario::Script script;
    std::string error;
    if (!vs::scenario::parseScript(text.str(), script, error)) {
        std::cerr << scriptPath << ": " << error << "\n";
        return 2;
    }

    if (dataDir.empty()) {
        std::string pattern = (fs::temp_directory_path() / "varento-scenario-XXXXXX").string();
        if (!mkdtemp(pattern.data())) {
            std::cerr << "cannot make a data folder\n";
            return 2;
        }
        dataDir = pattern;
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "cannot make the data folder " << dataDir << ": " << ec.message() << "\n";
        return 2;
    }
    // As the game does: a second run on one folder would save over this one.
    vs::DataDirLock lock(dataDir);
    if (!lock.held()) {
        std::cerr << "varento-scenario: " << lock.error() << "\n";
        return 1;
    }
    // The renderer draws off screen with the same pixels a window would show.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    vs::scenario::RunnerOptions options{dataDir, outDir, saveLog};
    bool ok;
    {
        vs::scenario::ScenarioRunner runner(options);
        ok = runner.run(script, std::cout, std::cerr);
    }
    std::cout << "data: " << dataDir << "\n";
    return ok ? 0 : 1;
}
