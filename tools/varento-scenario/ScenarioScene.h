#pragma once
// What a scenario runs on: the real app on the virtual clock, with the real
// renderer drawing off screen, the real SQLite store in a data folder and
// scripted platform services around them. The verbs act on it (ScenarioVerbs).

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "ScenarioOutcomes.h"
#include "ScenarioRunner.h"
#include "ScenarioTimeServer.h"
#include "client/SoundCues.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/RecordingAudio.h"
#include "platform/core/RecordingNotificationService.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/core/WindowMode.h"

namespace vs {
class AccountSaver;
class AppShell;
class Clip;
class GameClient;
class InputInterface;
class SettingsFile;
class SdlWindow;
class SqliteStore;
class VarentoSlotsAndroid;
}  // namespace vs

namespace vs::scenario {

// A failed step: the reason shown under the failing line.
struct StepFailure {
    std::string reason;
};

// The step's i-th word as a whole number; else the step fails.
long long intArg(const Step& step, std::size_t i);

struct Scene {
    explicit Scene(RunnerOptions o);
    ~Scene();

    RunnerOptions options;
    VirtualEventLoop loop;
    ScenarioTimeServer http{loop};
    RecordingAudio audio{loop, soundCueLengthMs};
    RecordingNotificationService notifications;
    CapturingLog log;
    // Full screen is only noted: the picture stays the script's size.
    RecordingWindowMode windowMode;
    std::unique_ptr<SettingsFile> settings;
    // The generator behind every draw a script does not choose; chosen draws
    // are queued in front of it.
    std::unique_ptr<ScriptedRandom> random = sourceOf(1);
    static std::unique_ptr<ScriptedRandom> sourceOf(std::uint64_t seed);
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<SdlWindow> window;
    int width = 1280, height = 720;
    // The rows the set-up stores before the app starts, in script order.
    std::vector<std::pair<std::string, std::string>> storedRows;
    // Where the previous expect-sound stopped reading the played cues.
    std::size_t soundMark = 0;
    // Made once the set-up has chosen the generator.
    std::unique_ptr<ScenarioOutcomes> outcomes;

    // The errors and warnings the app logged, after a failed run.
    void showTroubles(std::ostream& err) const;

    static constexpr std::int64_t kWaitMs = 10000;  // real time, for the store's thread
    bool waitFor(const std::function<bool()>& cond);

    void installServices();
    void storeValue(const std::string& name, const std::string& value);
    void startApp();

    Clip& find(const std::string& name);
    GameClient& client();
    InputInterface& bank();
    void pressButton(long long button, long long holdMs);
    std::optional<std::string> readStored(const std::string& name);
    std::string describe(const std::string& name);
    void shot(const std::string& file);
    // An input that may be the choice a chosen card waits for.
    void choosing(const std::function<void()>& input);

private:
    // One write per line on a file opened for appending, so a kill between
    // two lines leaves every earlier line whole.
    int saveLogFd = -1;
    void writeLogLine(const std::string& line);
    void openSaveLog();
    void logSaves(AccountSaver& saver);
};

}  // namespace vs::scenario
