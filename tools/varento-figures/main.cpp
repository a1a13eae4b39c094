// varento-figures [--idle-seconds N] [--frames N] [--help] [--version]: starts the real app shell
// (real loop, SQLite store, SDL window, audio) with a scripted time server and
// prints the figures the shell is held to: start-up to the first drawn lobby
// frame, the lobby's frame time with the software renderer at 1280x720, idle
// CPU on the lobby and resident memory. Draws off screen unless
// SDL_VIDEODRIVER says otherwise; exits 1 when a figure misses its target.

#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppShell.h"
#include "app/VarentoSlotsAndroid.h"
#include "cli/CommandLine.h"
#include "platform/core/CapturingLog.h"
#include "platform/core/RealEventLoop.h"
#include "platform/core/RecordingNotificationService.h"
#include "platform/core/ScriptedHttpClient.h"
#include "platform/core/Services.h"
#include "platform/core/Xoshiro.h"
#include "platform/display/Clip.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlLoopWaiter.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sqlite/SqliteStore.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kStartupTargetMs = 300;
constexpr double kFrameTargetMs = 4;
constexpr double kIdleTargetPercent = 2;
constexpr double kRssTargetMb = 150;

double msSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec + u.ru_stime.tv_usec / 1e6;
}

// A field of /proc/self/status in megabytes, -1 when unreadable.
double statusMb(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    }
    return -1;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    std::size_t i = static_cast<std::size_t>(p / 100.0 * static_cast<double>(v.size() - 1) + 0.5);
    return v[std::min(i, v.size() - 1)];
}

// Sleeps like the shell's waiter and counts the frames the loop draws.
class CountingWaiter : public vs::LoopWaiter {
public:
    explicit CountingWaiter(vs::SdlLoopWaiter& inner) : inner_(inner) {}
    void setWindow(vs::SdlWindow* w) {
        window_ = w;
        inner_.setWindow(w);
    }
    void waitFor(std::int64_t ms) override {
        if (window_ && window_->renderIfChanged()) ++frames;
        inner_.waitFor(ms);
    }
    void wake() override { inner_.wake(); }
    long frames = 0;
    long rounds = 0;

private:
    vs::SdlLoopWaiter& inner_;
    vs::SdlWindow* window_ = nullptr;
};

bool report(const char* name, double value, const char* unit, double target) {
    bool ok = value < target;
    std::printf("%-34s %9.2f %-3s (target < %g %s) %s\n", name, value, unit, target, unit, ok ? "ok" : "MISSED");
    return ok;
}

}  // namespace

static int figures(int idleSeconds, int frameCount) {
    using namespace vs;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    std::string dataDir = (fs::temp_directory_path() / "varento-figures-XXXXXX").string();
    if (!mkdtemp(dataDir.data())) {
        std::fprintf(stderr, "cannot make a data folder\n");
        return 2;
    }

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
        wo.software = true;
        wo.vsync = false;
        SdlWindow window(loop, wo);
        waiter.setWindow(&window);
        SqliteStore store(loop, &log);
        ScriptedHttpClient http(loop);
        http.setFallback(ScriptedAnswer::body("1700000000\n"));
        SdlAudio audio(loop);
        RecordingNotificationService notifications;
        XoshiroRandom random;

        AppShell shell(Services::of(loop, random, log, store, http, notifications, audio, dataDir,
                                    ScreenSize{window.stage().width(), window.stage().height()}));
        VarentoSlotsAndroid& app = shell.build(window.stage().root());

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

        // Frame time: the whole lobby drawn and presented again and again.
        std::vector<double> frames;
        frames.reserve(static_cast<std::size_t>(frameCount));
        for (int i = 0; i < 20; ++i) window.renderer().render(true);
        for (int i = 0; i < frameCount; ++i) {
            const auto f0 = Clock::now();
            window.renderer().render(true);
            frames.push_back(msSince(f0));
        }

        // Idle: the real loop on the lobby; only the clock ticks once a second.
        const std::uint64_t gen0 = displayGeneration();
        waiter.frames = 0;
        loop.setTimeout(static_cast<std::int64_t>(idleSeconds) * 1000, [&loop] { loop.quit(); });
        const double cpu0 = cpuSeconds();
        const auto i0 = Clock::now();
        loop.run();
        const double idleWall = msSince(i0) / 1000.0;
        const double idlePercent = 100.0 * (cpuSeconds() - cpu0) / idleWall;
        const long idleFrames = waiter.frames;
        const std::uint64_t idleChanges = displayGeneration() - gen0;

        const double rssMb = statusMb("VmRSS");
        const double hwmMb = statusMb("VmHWM");

        std::printf("video driver %s, %s renderer, %dx%d\n", SDL_GetCurrentVideoDriver(),
                    window.softwareRenderer() ? "software" : "accelerated", window.stage().width(),
                    window.stage().height());
        allOk &= report("start-up to first lobby frame", startupMs, "ms", kStartupTargetMs);
        allOk &= report("lobby frame, median", percentile(frames, 50), "ms", kFrameTargetMs);
        allOk &= report("lobby frame, 99th percentile", percentile(frames, 99), "ms", kFrameTargetMs);
        allOk &= report("idle CPU on the lobby", idlePercent, "%", kIdleTargetPercent);
        std::printf("  (%d s idle: %ld frames drawn, %llu display changes)\n", idleSeconds, idleFrames,
                    static_cast<unsigned long long>(idleChanges));
        allOk &= report("resident memory on the lobby", rssMb, "MB", kRssTargetMb);
        std::printf("  (peak resident %.1f MB)\n", hwmMb);

    }
    std::error_code ec;
    fs::remove_all(dataDir, ec);
    return allOk ? 0 : 1;
}

int main(int argc, char** argv) {
    vs::cli::CommandLine cli("varento-figures",
                             "Starts the real app shell and prints its start-up time, lobby frame times, idle CPU and\n"
                             "memory; exits 1 when a figure misses its target.");
    int idleSeconds = 10;
    int frameCount = 500;
    cli.number("--idle-seconds", idleSeconds, 1, 3600, "seconds of idle lobby to measure");
    cli.number("--frames", frameCount, 10, 1000000, "lobby frames to time");
    return cli.run(argc, argv, [&] { return figures(idleSeconds, frameCount); });
}
