#include "ScenarioRunner.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>

#include "ScenarioOutcomes.h"
#include "ScenarioTimeServer.h"
#include "app/AppDriver.h"
#include "app/AppShell.h"
#include "app/VarentoSlotsAndroid.h"
#include "client/SoundCues.h"
#include "platform/os/AssetDir.h"
#include "platform/os/FontFiles.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/WindowMode.h"
#include "platform/core/RecordingAudio.h"
#include "platform/core/RecordingNotificationService.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/core/Services.h"
#include "platform/core/VirtualEventLoop.h"
#include "platform/core/Xoshiro.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/os/SettingsFile.h"
#include "platform/sqlite/SqliteStore.h"

namespace vs::scenario {

namespace fs = std::filesystem;

namespace {

// A failed step: the reason shown under the failing line.
struct StepFailure {
    std::string reason;
};

bool toInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

long long intArg(const Step& step, size_t i) {
    long long v = 0;
    if (i >= step.args.size() || !toInt(step.args[i], v))
        throw StepFailure{"'" + (i < step.args.size() ? step.args[i] : std::string()) + "' is not a whole number"};
    return v;
}

// Art that a visible part of the display lacks: placeholders of unknown classes,
// drawings whose file is not carried and texts whose font is not installed.
void collectMissingArt(const Clip& c, std::set<std::string>& missing) {
    if (!c.visible()) return;
    if (c.isPlaceholder()) missing.insert("class " + c.className());
    if (c.isText() && !c.text().empty()) {
        const TextStyle& style = c.textDesc().style;
        const FontFace face = faceOf(style.mono, style.bold);
        if (!fontFile(face).exact) missing.insert("font " + faceName(face));
    }
    if (const FrameDesc* f = c.frameDesc()) {
        for (const ArtPiece& a : f->art)
            if (!fs::exists(artPath(a.svg))) missing.insert("drawing " + a.svg);
    }
    for (const auto& child : c.children()) collectMissingArt(*child, missing);
}

// A picture with fewer colours than this over a coarse grid counts as blank.
constexpr int kMinDistinctColours = 8;

int distinctColours(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return 0;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 0;
    std::set<Uint32> colours;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y += 8) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x += 8) colours.insert(row[x]);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return static_cast<int>(colours.size());
}

}  // namespace

struct ScenarioRunner::Impl {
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
    static std::unique_ptr<ScriptedRandom> sourceOf(std::uint64_t seed) {
        return std::make_unique<ScriptedRandom>(std::make_unique<XoshiroRandom>(seed));
    }
    std::unique_ptr<SqliteStore> store;
    std::unique_ptr<AppShell> shell;
    std::unique_ptr<SdlWindow> window;
    int width = 1280, height = 720;
    std::size_t soundMark = 0;

    explicit Impl(RunnerOptions o) : options(std::move(o)) {}

    // The errors and warnings the app logged, after a failed run.
    void showTroubles(std::ostream& err) const {
        for (const LogEntry& e : log.entries())
            if (e.level == LogLevel::Error || e.level == LogLevel::Warning)
                err << "  log: " << levelName(e.level) << " " << e.source << ": " << e.text << "\n";
    }

    ~Impl() {
        if (saveLogFd >= 0) ::close(saveLogFd);
        if (shell) shell->end();
        window.reset();
        store.reset();
        shell.reset();
    }

    static constexpr std::int64_t kWaitMs = 10000;  // real time, for the store's thread

    bool waitFor(const std::function<bool()>& cond) { return loop.runPendingUntil(cond, kWaitMs); }

    void installServices() {
        store = std::make_unique<SqliteStore>(loop, &log);
        Services s = Services::of(loop, *random, log, *store, http, notifications, audio, options.dataDir,
                                  ScreenSize{width, height});
        s.timeServerUrl = "http://127.0.0.1/";
        settings = std::make_unique<SettingsFile>(options.dataDir + "/" + SettingsFile::FILE_NAME, &log);
        s.settings = settings.get();
        s.window = &windowMode;
        shell = std::make_unique<AppShell>(s);
    }

    void storeValue(const std::string& name, const std::string& value) {
        if (!storeThroughHolder(loop, name, value, kWaitMs))
            throw StepFailure{"the store did not complete the write of " + name};
    }

    void startApp() {
        SdlWindowOptions wo;
        wo.width = width;
        wo.height = height;
        wo.hidden = true;
        wo.software = true;
        wo.vsync = false;
        {
            SdlLeakIgnore systemLibraries;
            window = std::make_unique<SdlWindow>(loop, wo);
        }
        if (!options.saveLog.empty()) openSaveLog();
        VarentoSlotsAndroid& app = shell->build(window->stage().root());
        // A store that fails is asked again on the app's clock: move it on while
        // start-up waits for such a retry, and only then.
        for (;;) {
            if (!waitFor([&] { return app.isStarted() || app.storeRetryPending() || app.storeError(); }))
                throw StepFailure{"start-up did not end"};
            if (app.isStarted()) break;
            if (app.storeError()) throw StepFailure{"the account cannot be read: " + *app.storeError()};
            loop.advance(VarentoSlotsAndroid::STORE_RETRY_DELAY_MS);
        }
        // The account exists from the end of start-up, before its first save.
        if (saveLogFd >= 0) logSaves(app.account()->saver());
        loop.runPending();
        if (saveLogFd >= 0)
            writeLogLine("start\t" + app.terminalData().value_or("-") + "\t" + app.metersData().value_or("-"));
    }

    // One write per line on a file opened for appending, so a kill between
    // two lines leaves every earlier line whole.
    int saveLogFd = -1;
    void writeLogLine(const std::string& line) {
        const std::string text = line + "\n";
        if (::write(saveLogFd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
            log.warning("varento-scenario", "the save log could not be written");
    }
    void openSaveLog() {
        saveLogFd = ::open(options.saveLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (saveLogFd < 0) throw StepFailure{"cannot write the save log " + options.saveLog};
    }
    void logSaves(AccountSaver& saver) {
        saver.onIssued = [this](std::uint64_t seq, const AccountSave& s) {
            writeLogLine("issue\t" + std::to_string(seq) + "\t" + s.record + "\t" + s.meters);
        };
        saver.onCompleted = [this](std::uint64_t seq, const std::string& error) {
            writeLogLine(error.empty() ? "stored\t" + std::to_string(seq)
                                       : "failed\t" + std::to_string(seq) + "\t" + error);
        };
    }

    Clip& find(const std::string& name) {
        Clip* c = window->stage().root().find(name);
        if (!c) throw StepFailure{"no element named " + name};
        return *c;
    }

    GameClient& client() {
        GameClient* c = shell->app() ? shell->app()->gameClient() : nullptr;
        if (!c) throw StepFailure{"the frame is not built"};
        return *c;
    }

    InputInterface& bank() { return client().inputInterface(); }

    void pressButton(long long button, long long holdMs) {
        if (button < 0 || button > 9) throw StepFailure{"control buttons are 0 to 9"};
        pressControl(bank(), static_cast<int>(button), holdMs, loop);
    }

    std::optional<std::string> readStored(const std::string& name) {
        StoredRow row = readStoredRow(loop, *store, name, kWaitMs);
        if (!row.answered) throw StepFailure{"the store did not answer"};
        return row.value;
    }

    std::string describe(const std::string& name) {
        Clip& c = find(name);
        std::ostringstream s;
        s << name << ": frame " << c.currentFrame() << "/" << c.totalFrames()
          << (c.currentLabel().empty() ? "" : " (" + c.currentLabel() + ")")
          << ", " << (visibleUpTo(&c) ? "visible" : "hidden");
        if (c.isText()) s << ", text \"" << c.text() << "\"";
        return s.str();
    }

    void shot(const std::string& file) {
        fs::create_directories(options.outDir);
        std::string path = (fs::path(options.outDir) / file).string();
        window->renderer().invalidate();
        if (!saveScreenshot(window->renderer(), path)) throw StepFailure{"could not write " + path};
        int colours = distinctColours(path);
        if (colours < kMinDistinctColours)
            throw StepFailure{"the picture is blank (" + std::to_string(colours) + " colours): " + path};
        std::set<std::string> missing;
        collectMissingArt(window->stage().root(), missing);
        if (!missing.empty()) {
            std::string list;
            for (const auto& m : missing) list += "\n    " + m;
            throw StepFailure{"missing art on screen:" + list};
        }
    }

    // Made once the set-up has chosen the generator.
    std::unique_ptr<ScenarioOutcomes> outcomes;
    // An input that may be the choice a chosen card waits for.
    void choosing(const std::function<void()>& input) { outcomes->choosing(client(), input); }

    void runStep(const Step& step, std::ostream& out) {
        const std::string& v = step.verb;
        if (v == "server") {
            if (step.args[0] == "fail") http.fail();
            else http.answer(intArg(step, 0));
        } else if (v == "wait") {
            loop.advance(intArg(step, 0));
        } else if (v == "press") {
            choosing([&] { pressButton(intArg(step, 0), 0); });
        } else if (v == "hold") {
            choosing([&] { pressButton(intArg(step, 0), intArg(step, 1)); });
        } else if (v == "input") {
            choosing([&] { bank().ctrlInput(static_cast<int>(intArg(step, 0))); });
        } else if (v == "key") {
            KeyEvent key;
            std::string error;
            readKey(step, key, error);
            // A tap: down, then up with nothing between.
            choosing([&] {
                VarentoSlotsAndroid& app = *shell->app();
                app.onKey(key);
                key.down = false;
                app.onKey(key);
            });
        } else if (v == "click") {
            Clip& c = find(step.args[0]);
            if (!visibleUpTo(&c)) throw StepFailure{step.args[0] + " is not visible"};
            auto down = c.onMouseDown;
            auto click = c.onClick;
            if (!down && !click) throw StepFailure{step.args[0] + " takes no click"};
            // The click may tear the element's page down: run copies.
            choosing([&] {
                if (down) down();
                if (click) click();
            });
        } else if (v == "notify") {
            // The weekly notification of that id fires while the app runs, as the phone would raise it.
            const long long id = intArg(step, 0);
            const auto& scheduled = notifications.scheduled();
            const auto it = scheduled.find(static_cast<int>(id));
            if (it == scheduled.end()) throw StepFailure{"no notification " + std::to_string(id) + " is scheduled"};
            notifications.fire({NotificationEventKind::Received, it->first, it->second.payload, loop.nowMs()});
            loop.runPending();
        } else if (v == "next-screen") {
            outcomes->chooseScreen(step, client());
        } else if (v == "next-chance") {
            outcomes->chooseChance(step);
        } else if (v == "next-card") {
            outcomes->chooseCard(step);
        } else if (v == "next-cards") {
            outcomes->chooseDeal(step);
        } else if (v == "expect-text") {
            Clip& c = find(step.args[0]);
            if (c.text() != step.rest)
                throw StepFailure{"text is \"" + c.text() + "\", expected \"" + step.rest + "\""};
        } else if (v == "expect-frame") {
            Clip& c = find(step.args[0]);
            if (c.currentFrame() != intArg(step, 1))
                throw StepFailure{"frame is " + std::to_string(c.currentFrame())};
        } else if (v == "expect-visible") {
            bool want = step.args[1] == "yes";
            if (!want && step.args[1] != "no") throw StepFailure{"expect-visible takes yes or no"};
            Clip* c = window->stage().root().find(step.args[0]);
            bool is = c && visibleUpTo(c);
            if (is != want) throw StepFailure{step.args[0] + (is ? " is visible" : " is not visible")};
        } else if (v == "expect-sound") {
            std::string cue = step.args[0].rfind("Sound", 0) == 0 ? step.args[0] : "Sound" + step.args[0];
            const auto& entries = audio.entries();
            bool found = false;
            for (std::size_t i = soundMark; i < entries.size(); ++i)
                if (entries[i].action == RecordingAudio::Action::Play && entries[i].cue == cue) found = true;
            soundMark = entries.size();
            if (!found) throw StepFailure{cue + " was not started since the previous expect-sound"};
        } else if (v == "expect-stored") {
            auto value = readStored(step.args[0]);
            if (!value) throw StepFailure{"nothing is stored under " + step.args[0]};
            if (*value != step.rest) throw StepFailure{"stored \"" + *value + "\", expected \"" + step.rest + "\""};
        } else if (v == "print") {
            out << describe(step.args[0]) << "\n";
        } else if (v == "shot") {
            shot(step.args[0]);
            out << "shot " << (fs::path(options.outDir) / step.args[0]).string() << "\n";
        }
    }
};

ScenarioRunner::ScenarioRunner(RunnerOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}
ScenarioRunner::~ScenarioRunner() = default;

bool ScenarioRunner::run(const Script& script, std::ostream& out, std::ostream& err) {
    Impl& m = *impl_;
    const Step* current = nullptr;
    try {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const Step& s : script.setup) {
            current = &s;
            if (s.verb == "store") rows.emplace_back(s.args[0], s.rest);
            else if (s.verb == "seed") m.random = Impl::sourceOf(static_cast<std::uint64_t>(intArg(s, 0)));
            else if (s.verb == "size") { m.width = static_cast<int>(intArg(s, 0)); m.height = static_cast<int>(intArg(s, 1)); }
            else if (s.verb == "server") { if (s.args[0] == "fail") m.http.fail(); else m.http.answer(intArg(s, 0)); }
        }
        current = nullptr;
        m.outcomes = std::make_unique<ScenarioOutcomes>(*m.random);
        m.installServices();
        for (const auto& [name, value] : rows) m.storeValue(name, value);
        m.startApp();
        for (const Step& s : script.steps) {
            current = &s;
            m.runStep(s, out);
        }
        m.outcomes->checkAllDrawn(current);
    } catch (const StepFailure& f) {
        if (current) err << "FAILED line " << current->line << ": " << current->source << "\n  " << f.reason << "\n";
        else err << "FAILED at start-up: " << f.reason << "\n";
        m.showTroubles(err);
        return false;
    } catch (const std::exception& e) {
        if (current) err << "FAILED line " << current->line << ": " << current->source << "\n  " << e.what() << "\n";
        else err << "FAILED at start-up: " << e.what() << "\n";
        m.showTroubles(err);
        return false;
    }
    return true;
}

}  // namespace vs::scenario
