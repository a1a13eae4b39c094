// Cost of drawing a full 1280x720 stage with the software renderer (what the
// offscreen tools and the fallback path use) and of pointer hit testing.
// Per-frame median and p99 are reported as counters.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/VirtualEventLoop.h"
#include "platform/display/ClipRegistry.h"
#include "platform/sdl/SdlInit.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using namespace vs;

std::string benchSvg() {
    return (std::filesystem::path(VS_TESTS_DIR) / "display" / "data" / "disc.svg").string();
}

// A symbol-like cell: a backing rect, a drawing, a caption; three frames so it can play.
void defineCell() {
    ClipClass c;
    c.name = "Bench_Cell";
    c.playing = true;
    for (int i = 0; i < 3; ++i) {
        FrameDesc f;
        RectPiece r;
        r.w = 100, r.h = 100, r.radius = 8;
        r.color = Color{40, 20, 60, 255};
        f.rects.push_back(r);
        ArtPiece a;
        a.svg = benchSvg();
        a.x = 10, a.y = 10, a.w = 80, a.h = 80;
        a.alpha = 0.6 + 0.2 * i;
        a.rotation = i * 5.0;
        f.art.push_back(a);
        TextDesc t;
        t.name = "value_txt";
        t.x = 0, t.y = 70, t.w = 100, t.h = 30;
        t.style.size = 18;
        t.style.bold = true;
        t.style.shadow = true;
        t.style.align = TextAlign::Center;
        t.text = std::to_string(i + 2).insert(0, 1, 'x');
        f.texts.push_back(t);
        c.frames.push_back(f);
    }
    ClipRegistry::define(c);
}

// The window is built on loop, so loop is declared first: members are destroyed in reverse order
// and the window goes before it.
struct Scene {
    VirtualEventLoop loop;
    std::unique_ptr<SdlWindow> window;
    int cells = 0;

    explicit Scene(int cols, int rows) {
        // Must come before initSdl, since SDL picks its video driver when the video subsystem
        // starts. The final 1 overrides a value already in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        initSdl(SDL_INIT_VIDEO);
        defineCell();
        SdlWindowOptions opt;
        opt.hidden = true;
        opt.software = true;
        window = std::make_unique<SdlWindow>(loop, opt);
        // Floating-point sizes let any grid fill the stage: 8 by 5 gives cells of 160x144, 16 by 9
        // cells of 80x80.
        double cw = 1280.0 / cols, ch = 720.0 / rows;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < cols; ++x) {
                auto c = ClipRegistry::make("Bench_Cell");
                c->setPosition(x * cw, y * ch);
                c->setWidth(cw);
                c->setHeight(ch);
                c->onClick = [] {};
                window->stage().root().addChild(c);
                ++cells;
            }
        }
    }
};

// Sorts the caller's samples in place. An empty list returns early, as there would be no element
// to index.
void reportPercentiles(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["p50_ms"] = ms[ms.size() / 2];
    // With 200 samples the median is read at index 100 and p99 at index 198; with a single sample
    // both read index 0.
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// A full redraw every frame (the worst case: something changed each frame).
void BM_RenderFullStage(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    SdlRenderer& r = scene.window->renderer();
    r.render(true);  // rasterise once, outside the measurement
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        r.render(true);
        // The clock is read before push_back runs, so growth of the vector stays out of the
        // sample, though the library's own timing includes it.
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    state.counters["clips"] = scene.cells;
    reportPercentiles(state, ms);
}
BENCHMARK(BM_RenderFullStage)->Args({8, 5})->Args({16, 9})->Unit(benchmark::kMillisecond);

// Frames with every cell playing: frame changes plus the redraw they cause.
void BM_TickAndRender(benchmark::State& state) {
    Scene scene(16, 9);
    SdlRenderer& r = scene.window->renderer();
    r.render(true);
    std::vector<double> ms;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        // The tick comes first so that the unforced render below has this iteration's frame
        // changes to draw.
        scene.window->stage().tick();
        r.render();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    reportPercentiles(state, ms);
}
BENCHMARK(BM_TickAndRender)->Unit(benchmark::kMillisecond);

// Nothing changed: the renderer must skip the frame.
void BM_RenderUnchanged(benchmark::State& state) {
    Scene scene(16, 9);
    SdlRenderer& r = scene.window->renderer();
    // Draws the new scene once, so that the loop starts with nothing left to paint.
    r.render(true);
    for (auto _ : state) benchmark::DoNotOptimize(r.render());
}
BENCHMARK(BM_RenderUnchanged);

void BM_HitTest(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Stage& stage = scene.window->stage();
    // A fixed seed gives every run the same sequence of points, which keeps results comparable.
    unsigned seed = 12345;
    for (auto _ : state) {
        // Unsigned arithmetic wraps modulo 2^32 by definition, so the overflow here is intended.
        // The first step yields 3554416254, which the next line turns into the point (278, 55).
        seed = seed * 1103515245u + 12345u;
        // The shifts drop the lowest bits, which repeat after short periods in a generator of this
        // kind. The remainders keep x in 0..1279 and y in 0..719.
        double x = (seed >> 8) % 1280, y = (seed >> 4) % 720;
        benchmark::DoNotOptimize(stage.hitTest(x, y));
    }
    state.counters["clips"] = scene.cells;
}
BENCHMARK(BM_HitTest)->Args({8, 5})->Args({16, 9});

}  // namespace

BENCHMARK_MAIN();
