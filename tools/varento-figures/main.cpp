// varento-figures [--size WxH] [--xvfb] [--idle-seconds N] [--seconds S]
// [--repeats N] [--frames N] [--play-game N]: starts the real app shell (real loop, SQLite store, SDL window, audio) with a
// scripted time server and prints the figures the shell is held to: start-up to
// the first drawn lobby frame, the lobby's full-redraw frame time, the CPU the
// process takes in each state a player waits in (idle lobby, reels spinning, a
// win waiting for take or double-up, after a lost double-up), the spinning
// reels' frame interval, resident memory and threads.
//
// --xvfb runs the window on a private X server of the given size (a real
// window on the X11 driver, as a desktop shows it); without it the window is
// drawn on the driver SDL_VIDEODRIVER names, off screen by default. Each CPU
// figure is the median of N windows of S seconds of the real loop, so that a
// burst of load from other processes moves it less. Exits 1 when a figure
// misses its target.

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/VarentoSlotsAndroid.h"
#include "cli/CommandLine.h"
#include "client/GameClient.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/RealEventLoop.h"
#include "platform/core/RecordingNotificationService.h"
#include "platform/core/ScriptedRandom.h"
#include "platform/core/ScriptedHttpClient.h"
#include "platform/core/Services.h"
#include "platform/core/Xoshiro.h"
#include "platform/display/Clip.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlLoopWaiter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/XvfbDisplay.h"
#include "platform/sqlite/SqliteStore.h"
#include "OutsideView.h"
#include "slots/engine/SlotGamePage.h"
#include "support/ChosenDraws.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kStartupTargetMs = 200;
constexpr double kFrameTargetMs = 4;          // a full lobby redraw at 1280x720
constexpr double kIdleTargetPercent = 1;
constexpr double kSpinFrameTargetMs = 20;     // frame interval p99 while the reels run
constexpr double kSpinTargetPercent = 15;
// Frame intervals while the reels run that a player sees as a stutter (two refreshes missed).
constexpr double kLongFrameMs = 33;
constexpr double kLongFrameTargetPercent = 0.1;
constexpr double kWinWaitTargetPercent = 2;
constexpr double kAfterLossTargetPercent = 1;
constexpr double kRssTargetMb = 120;

constexpr int kLumarel = 1;
constexpr int kAutoPlayIndex = 17;  // the long press of button 7
constexpr int kSpinIndex = 7;
constexpr int kGambleIndex = 8;
constexpr int kRedIndex = 2;
// Symbol 1 on the middle row of every reel (symbol numbers at reel x 3 + row) and no other line.
const std::vector<int> kFiveOfAKind{0, 1, 2, 3, 1, 4, 5, 1, 6, 7, 1, 8, 2, 1, 3};

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// A field of /proc/self/status: its number, -1 when unreadable.
double statusField(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1);
    }
    return -1;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Sleeps like the shell's waiter and notes when the loop presents a frame.
class CountingWaiter : public vs::LoopWaiter {
public:
    explicit CountingWaiter(vs::SdlLoopWaiter& inner) : inner_(inner) {}
    void setWindow(vs::SdlWindow* w) {
        window_ = w;
        inner_.setWindow(w);
    }
    void waitFor(std::int64_t ms) override {
        const auto t0 = Clock::now();
        const bool drew = window_ && window_->renderIfChanged();
        if (drew) {
            const double ms = msSince(t0);
            drawingMs += ms;
            paintedPx += window_->renderer().lastPaintedPixels();
            presented(ms);
        }
        inner_.waitFor(ms);
    }
    void wake() override { inner_.wake(); }
    void presented(double drawMs) {
        ++frames;
        if (!recording) return;
        frameTimes.push_back(msSince(origin));
        drawTimes.push_back(drawMs);
        gliding.push_back(window_->renderer().animating());
    }
    long frames = 0;
    double drawingMs = 0;  // in frames drawn and presented, on the loop's thread
    long long paintedPx = 0;
    bool recording = false;
    std::vector<double> frameTimes, drawTimes;
    std::vector<bool> gliding;  // after the frame something still glided: the next was due at the next refresh
    Clock::time_point origin = Clock::now();

private:
    vs::SdlLoopWaiter& inner_;
    vs::SdlWindow* window_ = nullptr;
};

struct Figure {
    std::string name;
    double value = 0;
    std::string unit;
    double target = 0;
    std::string note;
};

struct Options {
    int width = 1280, height = 720;
    bool xvfb = false;
    int idleSeconds = 10;  // the idle lobby, in all
    double seconds = 2;    // each window of the other states
    int repeats = 5;
    int frames = 300;
    double spinSeconds = 30;  // the spinning reels, in all: a thousand and more frame intervals
    int starts = 5;           // the game binary's timed start-ups (with --xvfb)
    double playSeconds = 20;  // the game binary played, its memory read after
    std::string game;         // that binary; none: the one built beside the tools
    int playGame = 1;         // the lobby's game played there; 0: each in turn
};

// The app on the real loop, with the means to run it for a while or until a
// condition holds, and to measure the CPU it takes meanwhile.
struct Run {
    vs::RealEventLoop& loop;
    CountingWaiter& waiter;
    const vs::XvfbDisplay& xvfb;

    void runFor(double ms) {
        loop.setTimeout(static_cast<std::int64_t>(ms), [this] { loop.quit(); });
        loop.run();
    }
    // Polls cond every 10 ms of the real loop; false when it did not hold in time.
    bool runUntil(const std::function<bool()>& cond, double timeoutMs) {
        if (cond()) return true;
        const auto t0 = Clock::now();
        vs::TimerId poll = loop.setInterval(10, [&] {
            if (cond() || msSince(t0) > timeoutMs) loop.quit();
        });
        loop.run();
        loop.cancel(poll);
        return cond();
    }
    // CPU of the whole process (every thread) over windows of the real loop, in
    // percent of one core: the median and the spread of `repeats` windows.
    // The X server's share (putting the window's pixels on its screen) is
    // reported beside it.
    struct Cpu {
        double median = 0, low = 0, high = 0, server = 0, drawing = 0, paintedPerSecond = 0;
    };
    Cpu measure(double seconds, int repeats) {
        std::vector<double> v, server, drawing, painted;
        for (int i = 0; i < repeats; ++i) {
            const double c0 = cpuSeconds(), s0 = xvfb.cpuSeconds(), d0 = waiter.drawingMs;
            const long long p0 = waiter.paintedPx;
            const auto t0 = Clock::now();
            runFor(seconds * 1000);
            const double wall = msSince(t0) / 1000.0;
            v.push_back(100.0 * (cpuSeconds() - c0) / wall);
            server.push_back(100.0 * (xvfb.cpuSeconds() - s0) / wall);
            drawing.push_back(0.1 * (waiter.drawingMs - d0) / wall);
            painted.push_back(static_cast<double>(waiter.paintedPx - p0) / wall);
        }
        std::sort(v.begin(), v.end());
        return Cpu{percentile(v, 50), v.front(), v.back(), percentile(server, 50), percentile(drawing, 50),
                   percentile(painted, 50)};
    }
};

std::string spread(const Run::Cpu& c, bool server) {
    char buf[200];
    int n = std::snprintf(buf, sizeof buf, "windows %.2f to %.2f %%, drawing %.2f %% (wall), %.1f Mpx painted a second",
                          c.low, c.high, c.drawing, c.paintedPerSecond / 1e6);
    if (server) std::snprintf(buf + n, sizeof buf - static_cast<std::size_t>(n), "; X server %.2f %%", c.server);
    return buf;
}

int figures(const Options& opt, Clock::time_point processStart) {
    using namespace vs;
    vs::XvfbDisplay xvfb;
    if (opt.xvfb) {
        if (!xvfb.start(opt.width, opt.height)) {
            std::fprintf(stderr, "%s\n", xvfb.error().c_str());
            return 2;
        }
        setenv("SDL_VIDEODRIVER", "x11", 1);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::string dataDir = (fs::temp_directory_path() / "varento-figures-XXXXXX").string();
    if (!mkdtemp(dataDir.data())) {
        std::fprintf(stderr, "cannot make a data folder\n");
        return 2;
    }

    std::vector<Figure> figures;
    std::vector<std::string> notes;
    bool allOk = true;
    {
        // Start-up as the shell does it, on a first run (empty database), with a
        // time server that answers at once.
        const auto t0 = Clock::now();
        CapturingLog log;
        SdlLoopWaiter sdlWaiter;
        CountingWaiter waiter(sdlWaiter);
        RealEventLoop loop(waiter);
        SdlWindowOptions wo;
        wo.width = opt.width;
        wo.height = opt.height;
        SdlWindow window(loop, wo);
        waiter.setWindow(&window);
        SqliteStore store(loop, &log);
        ScriptedHttpClient http(loop);
        http.setFallback(ScriptedAnswer::body("1700000000\n"));
        SdlAudio audio(loop);
        RecordingNotificationService notifications;
        ScriptedRandom random(std::make_unique<XoshiroRandom>(7));

        AppShell shell(Services::of(loop, random, log, store, http, notifications, audio, dataDir,
                                    ScreenSize{window.stage().width(), window.stage().height()}));
        VarentoSlotsAndroid& app = shell.build(window.stage().root());
        window.stage().onResize = [&app](int w, int h) { app.onDisplayResized(w, h); };

        const auto deadline = Clock::now() + std::chrono::seconds(10);
        while (!app.isStarted() && Clock::now() < deadline) {
            loop.runOnce();
            if (app.isStarted()) break;
            std::int64_t next = loop.msUntilNextTimer();
            waiter.waitFor(next < 0 ? 5 : std::min<std::int64_t>(next, 5));
        }
        if (!app.isStarted()) {
            std::fprintf(stderr, "start-up did not end\n");
            return 1;
        }
        loop.runOnce();
        window.renderer().render(true);
        const double startupMs = msSince(t0);
        const double fromProcessMs = msSince(processStart);

        std::printf("video driver %s, %s renderer, %dx%d%s\n", SDL_GetCurrentVideoDriver(),
                    window.softwareRenderer() ? "software" : "accelerated", window.stage().width(),
                    window.stage().height(), opt.xvfb ? (" on Xvfb " + xvfb.display()).c_str() : "");
        figures.push_back({"start-up to first lobby frame", startupMs, "ms", kStartupTargetMs,
                           "from main(), the X server's own start included: " +
                               std::to_string(static_cast<int>(fromProcessMs)) + " ms"});

        // Frame time: the whole lobby drawn and presented again and again.
        std::vector<double> frames;
        frames.reserve(static_cast<std::size_t>(opt.frames));
        for (int i = 0; i < 20; ++i) window.renderer().render(true);
        for (int i = 0; i < opt.frames; ++i) {
            const auto f0 = Clock::now();
            window.renderer().render(true);
            frames.push_back(msSince(f0));
        }
        // The drawing's cost grows with the pixels drawn.
        const double frameTarget = kFrameTargetMs * (static_cast<double>(window.stage().width()) *
                                                     window.stage().height() / (1280.0 * 720.0));
        figures.push_back({"lobby full redraw, median", percentile(frames, 50), "ms", frameTarget, ""});
        figures.push_back({"lobby full redraw, 99th percentile", percentile(frames, 99), "ms", frameTarget, ""});

        Run run{loop, waiter, xvfb};
        // Idle: the real loop on the lobby once it has settled (the clock has
        // synchronised and the bonus countdown shows); only the clock ticks
        // once a second.
        run.runFor(3000);
        {
            const std::uint64_t gen0 = displayGeneration();
            const long frames0 = waiter.frames;
            const Run::Cpu idle = run.measure(static_cast<double>(opt.idleSeconds) / opt.repeats, opt.repeats);
            char note[200];
            std::snprintf(note, sizeof note, "%s; %ld frames drawn, %llu display changes", spread(idle, opt.xvfb).c_str(),
                          waiter.frames - frames0, static_cast<unsigned long long>(displayGeneration() - gen0));
            figures.push_back({"CPU, idle lobby", idle.median, "%", kIdleTargetPercent, note});
        }

        GameClient& client = *app.gameClient();
        Terminal& terminal = client.terminal();
        InputInterface& bank = client.inputInterface();
        terminal.setCredits(1000000000);
        const double pool = terminal.maxWin;
        client.initGame(kLumarel);
        auto* page = dynamic_cast<SlotGamePage*>(client.pageLoader().current());
        if (!page) {
            std::fprintf(stderr, "the game page did not open\n");
            return 1;
        }
        auto status = [page] { return page->gameStatus(); };
        run.runFor(1000);

        // A win waiting for take or double-up: its symbols pulse in turn. Five
        // of a kind on the middle line, chosen through the draws the spin makes.
        auto pulsing = [page] {
            int n = 0;
            for (const WinAction& a : page->winActions()) n = std::max(n, a.slots);
            return n;
        };
        const chosen::Result five = chosen::spinDraws(page->rules(), kFiveOfAKind, page->game().freeGames);
        if (!five.ok()) {
            std::fprintf(stderr, "the five of a kind cannot be drawn: %s\n", five.error.c_str());
            return 1;
        }
        // A pool that covers the win.
        terminal.maxWin = 1e15;
        chosen::queue(five.draws, random);
        bank.ctrlInput(kSpinIndex);
        run.runUntil([&] { return status() != GameStatus::busy; }, 60000);
        if (status() != GameStatus::winWaits) {
            std::fprintf(stderr, "the five of a kind did not wait for take\n");
            return 1;
        }
        run.runFor(500);
        {
            const Run::Cpu wait = run.measure(opt.seconds, opt.repeats);
            const SdlRenderer& r = window.renderer();
            char kept[120];
            std::snprintf(kept, sizeof kept, "; textures %.1f MB, kept areas %.1f MB",
                          static_cast<double>(r.cachedBytes() - r.keptAreaBytes()) / (1 << 20),
                          static_cast<double>(r.keptAreaBytes()) / (1 << 20));
            figures.push_back({"CPU, win waiting (" + std::to_string(pulsing()) + " symbols won)", wait.median, "%",
                               kWinWaitTargetPercent, spread(wait, opt.xvfb) + kept});
        }

        // The double-up lost: a pool that cannot pay the doubled win loses the guess.
        bank.ctrlInput(kGambleIndex);
        run.runUntil([&] { return status() == GameStatus::gamble; }, 5000);
        terminal.maxWin = 0;
        bank.ctrlInput(kRedIndex);
        run.runUntil([&] { return status() == GameStatus::idle; }, 5000);
        terminal.maxWin = pool;
        run.runFor(500);
        {
            const Run::Cpu lost = run.measure(opt.seconds, opt.repeats);
            figures.push_back({"CPU, after a lost double-up", lost.median, "%", kAfterLossTargetPercent,
                               spread(lost, opt.xvfb)});
        }

        // Spinning: auto play on a pool that pays nothing, so every spin lands
        // without a win and the next starts at once.
        terminal.maxWin = -1e15;
        bank.ctrlInput(kAutoPlayIndex);
        run.runFor(1000 + 1800);  // auto play's pause, then one spin to warm the caches
        {
            waiter.frameTimes.clear();
            waiter.drawTimes.clear();
            waiter.gliding.clear();
            waiter.recording = true;
            const Run::Cpu spin = run.measure(opt.spinSeconds / opt.repeats, opt.repeats);
            waiter.recording = false;
            // Between spins nothing moves for a step and no frame is due; the
            // intervals that count start at a frame after which something glided.
            std::vector<double> intervals;
            for (std::size_t i = 1; i < waiter.frameTimes.size(); ++i)
                if (waiter.gliding[i - 1]) intervals.push_back(waiter.frameTimes[i] - waiter.frameTimes[i - 1]);
            const double wall = opt.spinSeconds;
            char note[240];
            std::snprintf(note, sizeof note,
                          "median %.1f ms, p90 %.1f ms, longest %.1f ms, %.0f frames a second; a frame drawn and "
                          "presented in %.1f ms, p99 %.1f ms",
                          percentile(intervals, 50), percentile(intervals, 90),
                          intervals.empty() ? 0.0 : *std::max_element(intervals.begin(), intervals.end()),
                          static_cast<double>(waiter.frameTimes.size()) / wall, percentile(waiter.drawTimes, 50),
                          percentile(waiter.drawTimes, 99));
            figures.push_back({"reels spinning: frame interval p99", percentile(intervals, 99), "ms",
                               kSpinFrameTargetMs, note});
            const auto longFrames = std::count_if(intervals.begin(), intervals.end(), [](double i) { return i > kLongFrameMs; });
            char longNote[120];
            std::snprintf(longNote, sizeof longNote, "%ld of %zu intervals", static_cast<long>(longFrames), intervals.size());
            figures.push_back({"reels spinning: intervals over 33 ms",
                               intervals.empty() ? 0.0 : 100.0 * static_cast<double>(longFrames) / static_cast<double>(intervals.size()),
                               "%", kLongFrameTargetPercent, longNote});
            figures.push_back({"CPU, reels spinning", spin.median, "%", kSpinTargetPercent, spread(spin, opt.xvfb)});
        }
        bank.ctrlInput(kSpinIndex);  // ends auto play after the running spin
        run.runUntil([&] { return status() == GameStatus::idle && !page->autoPlay(); }, 5000);
        terminal.maxWin = pool;

        const SdlRenderer& r = window.renderer();
        char memory[200];
        std::snprintf(memory, sizeof memory, "peak %.0f MB, %d threads; textures %.1f MB, kept areas %.1f MB",
                      statusField("VmHWM") / 1024.0, static_cast<int>(statusField("Threads")),
                      static_cast<double>(r.cachedBytes() - r.keptAreaBytes()) / (1 << 20),
                      static_cast<double>(r.keptAreaBytes()) / (1 << 20));
        figures.push_back({"resident memory", statusField("VmRSS") / 1024.0, "MB", kRssTargetMb, memory});
        shell.end();
    }

    if (opt.xvfb) {
        // The same figures from outside: the game binary beside the tools' folder, started as a player starts it.
        figures::OutsideOptions o;
        o.game = opt.game.empty()
                     ? (fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "varento-slots").string()
                     : opt.game;
        o.width = opt.width;
        o.height = opt.height;
        o.starts = opt.starts;
        o.playSeconds = opt.playSeconds;
        o.playGame = opt.playGame;
        const figures::OutsideFigures out = figures::measureOutside(o);
        if (!out.error.empty()) {
            std::fprintf(stderr, "outside the process: %s\n", out.error.c_str());
            allOk = false;
        } else {
            char note[400];
            std::snprintf(note, sizeof note, "median of %zu starts, %.0f to %.0f ms; full screen, a window manager granting it",
                          out.startupMs.size(), *std::min_element(out.startupMs.begin(), out.startupMs.end()),
                          *std::max_element(out.startupMs.begin(), out.startupMs.end()));
            figures.push_back({"outside: exec to the lobby on screen", percentile(out.startupMs, 50), "ms",
                               kStartupTargetMs, note});
            const int n = std::snprintf(note, sizeof note, "after %d spins and takes; peak %.0f MB, in the lobby %.0f MB; CPU while playing %.2f %%",
                          out.spins, out.playPeakMb, out.lobbyRssMb, out.playCpuPercent);
            if (n > 0 && static_cast<std::size_t>(n) < sizeof note)
                std::snprintf(note + n, sizeof note - static_cast<std::size_t>(n), "; %d game%s, the most seen in %s",
                              out.games, out.games == 1 ? "" : "s", out.peakWhere.c_str());
            figures.push_back({"outside: resident memory in play", out.playRssMb, "MB", kRssTargetMb, note});
        }
    }

    for (const Figure& f : figures) {
        const bool ok = f.value < f.target;
        allOk &= ok;
        std::printf("%-38s %9.2f %-3s (target < %g %s) %s\n", f.name.c_str(), f.value, f.unit.c_str(), f.target,
                    f.unit.c_str(), ok ? "ok" : "MISSED");
        if (!f.note.empty()) std::printf("  (%s)\n", f.note.c_str());
    }
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    return allOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = Clock::now();
    vs::cli::CommandLine cli("varento-figures",
                             "Starts the real app shell and prints its start-up time, a whole redraw of the lobby, the\n"
                             "CPU of each state a player waits in (idle lobby, a win waiting, after a lost double-up,\n"
                             "the reels spinning), the spinning reels' frame interval and memory; exits 1 when a\n"
                             "figure misses its target.");
    Options opt;
    std::string size = "1280x720";
    cli.app().add_option("--size", size, "the window, WIDTHxHEIGHT")->capture_default_str();
    cli.app().add_flag("--xvfb", opt.xvfb, "a real window on a private Xvfb of that size");
    cli.number("--idle-seconds", opt.idleSeconds, 1, 3600, "seconds of idle lobby to measure, in all");
    cli.decimal("--seconds", opt.seconds, 0.5, 600, "each window of the other states, in seconds");
    cli.number("--repeats", opt.repeats, 1, 100, "windows per state (the figure is their median)");
    cli.decimal("--spin-seconds", opt.spinSeconds, 1, 3600, "seconds of spinning reels to measure, in all");
    cli.number("--starts", opt.starts, 1, 100, "with --xvfb: timed start-ups of the game binary (the median counts)");
    cli.decimal("--play-seconds", opt.playSeconds, 1, 3600, "with --xvfb: seconds of play before its memory is read");
    cli.number("--play-game", opt.playGame, 0, 6,
               "with --xvfb: the lobby's game to play, from 1; 0: each in turn, --play-seconds each");
    cli.app().add_option("--game", opt.game, "with --xvfb: the game binary to start (default: the one built beside the tools)");
    cli.number("--frames", opt.frames, 10, 1000000, "whole lobby redraws to time");
    return cli.run(argc, argv, [&] {
        char x = 0;
        if (std::sscanf(size.c_str(), "%d%c%d", &opt.width, &x, &opt.height) != 3 || x != 'x' || opt.width < 320 ||
            opt.height < 200 || opt.width > 8192 || opt.height > 8192)
            throw vs::cli::UsageError("--size must be WIDTHxHEIGHT from 320x200 to 8192x8192, not \"" + size + "\"");
        return figures(opt, processStart);
    });
}
