// varento-scenario SCRIPT [--data DIR] [--out DIR] [--log-saves FILE] [--keep-data]: runs the real
// app on the virtual clock, off screen, step by step; exits non-zero on the first failed step.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <system_error>

#include "ScenarioRunner.h"
#include "ScenarioScript.h"
#include "ScenarioVerbs.h"
#include "cli/CommandLine.h"
#include "platform/os/AssetDir.h"
#include "platform/os/DataDirLock.h"

namespace fs = std::filesystem;

namespace {

struct Options {
    std::string scriptPath;
    std::string dataDir;
    std::string outDir = ".";
    std::string saveLog;
    bool keepData = false;
};

// A fresh folder of the run's own, gone at the end unless it is to be kept.
class RunFolder {
public:
    RunFolder() {
        std::string pattern = (fs::temp_directory_path() / "varento-scenario-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~RunFolder() {
        if (path_.empty() || keep_) return;
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    RunFolder(const RunFolder&) = delete;
    RunFolder& operator=(const RunFolder&) = delete;
    const std::string& path() const { return path_; }
    void keep() { keep_ = true; }

private:
    std::string path_;
    bool keep_ = false;
};

int runScript(const Options& o) {
    std::ifstream in(o.scriptPath);
    if (!in) {
        std::cerr << "cannot read " << o.scriptPath << "\n";
        return 2;
    }
    std::stringstream text;
    text << in.rdbuf();
    vs::scenario::Script script;
    std::string error;
    if (!vs::scenario::parseScript(text.str(), script, error)) {
        std::cerr << o.scriptPath << ": " << error << "\n";
        return 2;
    }

    std::optional<RunFolder> fresh;
    std::string dataDir = o.dataDir;
    if (dataDir.empty()) {
        fresh.emplace();
        if (fresh->path().empty()) {
            std::cerr << "cannot make a data folder\n";
            return 2;
        }
        if (o.keepData) fresh->keep();
        dataDir = fresh->path();
    }
    std::error_code ec;
    fs::create_directories(dataDir, ec);
    if (ec) {
        std::cerr << "cannot make the data folder " << dataDir << ": " << ec.message() << "\n";
        return 2;
    }
    bool ok;
    {
        // As the game does: a second run on one folder would save over this one.
        vs::DataDirLock lock(dataDir);
        if (!lock.held() || !lock.lockDatabase()) {
            std::cerr << "varento-scenario: " << lock.error() << "\n";
            return 1;
        }
        // The renderer draws off screen with the same pixels a window would show.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);

        vs::scenario::RunnerOptions options{dataDir, o.outDir, o.saveLog};
        vs::scenario::ScenarioRunner runner(options);
        ok = runner.run(script, std::cout, std::cerr);
    }
    std::cout << "assets: " << vs::assetRoot() << "\n";
    if (!fresh || o.keepData) std::cout << "data: " << dataDir << "\n";
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    vs::cli::CommandLine cli("varento-scenario",
                             "Runs the real app on a virtual clock, drawing off screen, one script step after another;\n"
                             "stops with a non-zero exit at the first failed step.");
    cli.app().footer("Steps of a script, one a line ('#' starts a comment; set-up steps come before any other):\n" +
                     vs::scenario::verbsHelp());
    Options o;
    cli.app().add_option("SCRIPT", o.scriptPath, "the scenario script")->required();
    cli.app().add_option("--data", o.dataDir, "the data folder (made when missing; default: a fresh temporary one)");
    cli.app().add_option("--out", o.outDir, "where shots are written")->capture_default_str();
    cli.app().add_option("--log-saves", o.saveLog, "append every save, as issued and as stored, to FILE");
    cli.app().add_flag("--keep-data", o.keepData, "keep the fresh temporary data folder at the end");
    return cli.run(argc, argv, [&] { return runScript(o); });
}
