/*
 * Assembles the app on a virtual event loop with a hidden window, and gives the script verbs their
 * operations: finding elements, pressing buttons, reading stored rows and taking checked
 * screenshots. installServices creates the store and the shell and must come before storeValue and
 * startApp; startApp creates the window that find, describe and shot rely on. What cannot be done
 * is thrown as a StepFailure. When a save log is wanted, its descriptor is shared by the start-up
 * record and the saver callbacks, and stays below zero otherwise.
 */
#include "ScenarioScene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <sstream>

#include "app/AppDriver.h"
#include "app/AppShell.h"
#include "app/VarentoSlotsAndroid.h"
#include "platform/core/Services.h"
#include "platform/core/Xoshiro.h"
#include "platform/os/AssetDir.h"
#include "platform/os/FontFiles.h"
#include "platform/os/SettingsFile.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqliteStore.h"

namespace vs::scenario {

namespace fs = std::filesystem;

namespace {

// Accepts the text only if the number uses all of it: "12" consumes 2 of 2 characters, "12x" only
// 2 of 3 and is refused. stoll throws for text without digits and for values out of range, which
// also ends in false. `out` may have been changed even then.
bool toInt(const std::string& s, long long& out) {
    try {
        size_t used = 0;
        out = std::stoll(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

// Art that a visible part of the display lacks: placeholders of unknown classes,
// drawings whose file is not carried and texts whose font is not installed.
void collectMissingArt(const Clip& c, std::set<std::string>& missing) {
    // Returning before the children are visited leaves out the whole subtree of a hidden clip.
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

// Samples every eighth pixel of every eighth row; a 1280 by 720 picture gives 160 by 90, or 14,400
// samples. A file that cannot be loaded or converted counts as 0 colours, which shot reports as
// blank.
int distinctColours(const std::string& png) {
    SDL_Surface* loaded = IMG_Load(png.c_str());
    if (!loaded) return 0;
    // Brings any pixel layout to four bytes a pixel, which reading rows as Uint32 below depends
    // on.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!s) return 0;
    std::set<Uint32> colours;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; y += 8) {
        // The pitch is in bytes and may include padding, so the row is found through a byte
        // pointer before the cast to pixels.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; x += 8) colours.insert(row[x]);
    }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return static_cast<int>(colours.size());
}

}  // namespace

long long intArg(const Step& step, std::size_t i) {
    long long v = 0;
    // The index is tested first, so a missing word fails the step with an empty quote instead of
    // reading past the arguments.
    if (i >= step.args.size() || !toInt(step.args[i], v))
        throw StepFailure{"'" + (i < step.args.size() ? step.args[i] : std::string()) + "' is not a whole number"};
    return v;
}

Scene::Scene(RunnerOptions o) : options(std::move(o)) {}

// The shell is ended while the window and the store still exist. The explicit resets then replace
// the reverse order of declaration, which would destroy the shell before the store. A run that
// failed early may have no shell, hence the test.
Scene::~Scene() {
    if (saveLogFd >= 0) ::close(saveLogFd);
    if (shell) shell->end();
    window.reset();
    store.reset();
    shell.reset();
}

std::unique_ptr<ScriptedRandom> Scene::sourceOf(std::uint64_t seed) {
    return std::make_unique<ScriptedRandom>(std::make_unique<XoshiroRandom>(seed));
}

void Scene::showTroubles(std::ostream& err) const {
    for (const LogEntry& e : log.entries())
        if (e.level == LogLevel::Error || e.level == LogLevel::Warning)
            err << "  log: " << levelName(e.level) << " " << e.source << ": " << e.text << "\n";
}

bool Scene::waitFor(const std::function<bool()>& cond) { return loop.runPendingUntil(cond, kWaitMs); }

// The services refer to objects the Scene owns, so the store and the settings must be made before
// the shell, and the generator must not be replaced after this call.
void Scene::installServices() {
    store = std::make_unique<SqliteStore>(loop, &log);
    Services s = Services::of(loop, *random, log, *store, http, notifications, audio, options.dataDir,
                              ScreenSize{width, height});
    s.timeServerUrl = "http://127.0.0.1/";
    settings = std::make_unique<SettingsFile>(options.dataDir + "/" + SettingsFile::FILE_NAME, &log);
    s.settings = settings.get();
    s.window = &windowMode;
    shell = std::make_unique<AppShell>(s);
}

void Scene::storeValue(const std::string& name, const std::string& value) {
    if (!storeThroughHolder(loop, name, value, kWaitMs))
        throw StepFailure{"the store did not complete the write of " + name};
}

void Scene::startApp() {
    SdlWindowOptions wo;
    wo.width = width;
    wo.height = height;
    wo.hidden = true;
    wo.software = true;
    wo.vsync = false;
    {
        // The block limits this guard to the creation of the window.
        SdlLeakIgnore systemLibraries;
        window = std::make_unique<SdlWindow>(loop, wo);
    }
    if (!options.saveLog.empty()) openSaveLog();
    VarentoSlotsAndroid& app = shell->build(window->stage().root());
    // Set before the loop is run below, so that the saver is watched from the moment the account
    // is built.
    if (saveLogFd >= 0) app.onAccountBuilt = [this](Account& account) { logSaves(account.saver()); };
    // A store that fails is asked again on the app's clock: move it on while
    // start-up waits for such a retry, and only then.
    for (;;) {
        // Waits for any of three states, each handled differently: started leaves the loop, a
        // store error fails the step, and a pending retry moves the clock on by its delay before
        // waiting again.
        if (!waitFor([&] { return app.isStarted() || app.storeRetryPending() || app.storeError(); }))
            throw StepFailure{"start-up did not end"};
        if (app.isStarted()) break;
        if (app.storeError()) throw StepFailure{"the account cannot be read: " + *app.storeError()};
        loop.advance(VarentoSlotsAndroid::STORE_RETRY_DELAY_MS);
    }
    // Finishes work that start-up left queued before the first script step looks at the app.
    loop.runPending();
    // Records the state the account started from, ahead of the steps' saves; "-" stands for data
    // that is absent.
    if (saveLogFd >= 0)
        writeLogLine("start\t" + app.terminalData().value_or("-") + "\t" + app.metersData().value_or("-"));
}

// The line and its newline go out in a single write call. A short write counts as a failure, but
// it only adds a warning to the log, which showTroubles prints if the run fails.
void Scene::writeLogLine(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(saveLogFd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        log.warning("varento-scenario", "the save log could not be written");
}

void Scene::openSaveLog() {
    // Appending keeps the lines of earlier runs, so a log can span a kill and the restart after
    // it. Mode 0600 lets only the owner read a newly made file.
    saveLogFd = ::open(options.saveLog.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (saveLogFd < 0) throw StepFailure{"cannot write the save log " + options.saveLog};
}

// The sequence number ties the lines together: "issue 7" followed by "stored 7" is a completed
// save, while an issue with neither "stored" nor "failed" was still unanswered when the process
// ended.
void Scene::logSaves(AccountSaver& saver) {
    saver.onIssued = [this](std::uint64_t seq, const AccountSave& s) {
        writeLogLine("issue\t" + std::to_string(seq) + "\t" + s.record + "\t" + s.meters);
    };
    saver.onCompleted = [this](std::uint64_t seq, const std::string& error) {
        writeLogLine(error.empty() ? "stored\t" + std::to_string(seq)
                                   : "failed\t" + std::to_string(seq) + "\t" + error);
    };
}

Clip& Scene::find(const std::string& name) {
    Clip* c = window->stage().root().find(name);
    if (!c) throw StepFailure{"no element named " + name};
    return *c;
}

GameClient& Scene::client() {
    GameClient* c = shell->app() ? shell->app()->gameClient() : nullptr;
    if (!c) throw StepFailure{"the frame is not built"};
    return *c;
}

InputInterface& Scene::bank() { return client().inputInterface(); }

void Scene::pressButton(long long button, long long holdMs) {
    // Checked before the cast to int, so a huge number in a script cannot wrap round to a valid
    // button.
    if (button < 0 || button > 9) throw StepFailure{"control buttons are 0 to 9"};
    pressControl(bank(), static_cast<int>(button), holdMs, loop);
}

// Keeps two cases apart: a store that does not answer in time fails the step, while an empty value
// is handed to the caller.
std::optional<std::string> Scene::readStored(const std::string& name) {
    StoredRow row = readStoredRow(loop, *store, name, kWaitMs);
    if (!row.answered) throw StepFailure{"the store did not answer"};
    return row.value;
}

// An element "door" on frame 2 of 5 labelled "open" reads "door: frame 2/5 (open), visible"; the
// label and the text appear only where there are any.
std::string Scene::describe(const std::string& name) {
    Clip& c = find(name);
    std::ostringstream s;
    s << name << ": frame " << c.currentFrame() << "/" << c.totalFrames()
      << (c.currentLabel().empty() ? "" : " (" + c.currentLabel() + ")")
      << ", " << (visibleUpTo(&c) ? "visible" : "hidden");
    if (c.isText()) s << ", text \"" << c.text() << "\"";
    return s.str();
}

// The checks run after the picture is saved, so a shot that fails as blank or for missing art
// remains on disk to be looked at.
void Scene::shot(const std::string& file) {
    fs::create_directories(options.outDir);
    std::string path = (fs::path(options.outDir) / file).string();
    window->renderer().invalidate();
    if (!saveScreenshot(window->renderer(), path)) throw StepFailure{"could not write " + path};
    int colours = distinctColours(path);
    // 7 colours fail and 8 pass.
    if (colours < kMinDistinctColours)
        throw StepFailure{"the picture is blank (" + std::to_string(colours) + " colours): " + path};
    // A set, so art missing from several clips is listed once and in a stable order.
    std::set<std::string> missing;
    collectMissingArt(window->stage().root(), missing);
    if (!missing.empty()) {
        std::string list;
        for (const auto& m : missing) list += "\n    " + m;
        throw StepFailure{"missing art on screen:" + list};
    }
}

// Usable only once the app is running: `outcomes` is made after the set-up steps, and client()
// fails the step while the frame is not built.
void Scene::choosing(const std::function<void()>& input) { outcomes->choosing(client(), input); }

}  // namespace vs::scenario
