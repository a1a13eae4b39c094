#include "platform/sdl/RendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstring>
#include <filesystem>
#include <system_error>

namespace vs {

namespace {

bool anyAcceleratedDriver() {
    const int n = SDL_GetNumRenderDrivers();
    for (int i = 0; i < n; ++i) {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)) return true;
    }
    return false;
}

#ifdef __linux__
// A GPU shows as a DRM render node, or as the NVIDIA driver's control device.
bool gpuDeviceNode() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::exists("/dev/nvidiactl", ec)) return true;
    for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

// GL on an X server reaches a GPU only through direct rendering: Mesa's DRI3
// or DRI2, or NVIDIA's own GLX. A server without them (Xvfb, most remote
// servers) leaves every client GL on the CPU. Xlib is the one SDL already
// loaded; it is only looked up here, not linked.
bool xServerRendersDirectly(SDL_Window* window) {
    SDL_SysWMinfo wm;
    SDL_VERSION(&wm.version);
    if (!SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11 || !wm.info.x11.display) return true;
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return true;
    using QueryExtension = int (*)(Display*, const char*, int*, int*, int*);
    auto query = reinterpret_cast<QueryExtension>(SDL_LoadFunction(xlib, "XQueryExtension"));
    bool direct = !query;
    for (const char* name : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (query && query(wm.info.x11.display, name, &opcode, &event, &error)) direct = true;
    }
    SDL_UnloadObject(xlib);
    return direct;
}
#endif

}  // namespace

RendererKind chooseRendererKind(SDL_Window* window) {
    if (!anyAcceleratedDriver()) return RendererKind::software;
#ifdef __linux__
    if (!gpuDeviceNode()) return RendererKind::software;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0 && !xServerRendersDirectly(window)) return RendererKind::software;
#endif
    return RendererKind::accelerated;
}

bool cpuRasterisedGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const char* n = reinterpret_cast<const char*>(name);
    return std::strstr(n, "llvmpipe") || std::strstr(n, "softpipe") || std::strstr(n, "swrast") ||
           std::strstr(n, "Software Rasterizer");
}

}  // namespace vs
