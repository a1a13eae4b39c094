#pragma once
// Which SDL renderer a window should draw with, decided before any renderer
// exists: making an OpenGL renderer only to find it rasterised on the CPU
// (Mesa's llvmpipe, as under Xvfb) and throwing it away leaves the GL driver,
// its ~50 MB and its thread pool behind for the rest of the run.

struct SDL_Renderer;
struct SDL_Window;

namespace vs {

enum class RendererKind { software, accelerated };

// software when no render driver of SDL's is accelerated, or when nothing on
// this machine can give a GPU-backed one for the window's video driver: no
// GPU device node, or an X server that offers no direct rendering.
RendererKind chooseRendererKind(SDL_Window* window);

// An OpenGL renderer whose GL rasterises on the CPU anyway (the check after
// the fact, for a machine whose GPU turned out unusable).
bool cpuRasterisedGl(SDL_Renderer* renderer);

}  // namespace vs
