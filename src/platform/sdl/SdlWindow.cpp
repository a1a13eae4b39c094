#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/display/DisplayLog.h"
#include "platform/sdl/HeapHabits.h"
#include "platform/sdl/RendererChoice.h"
#include "platform/sdl/SdlInit.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/CanvasPresent.h"
#endif

namespace vs {

namespace {
// The offscreen driver (tools, headless tests) has no accelerated renderer.
bool headlessDriver() {
    // SDL returns null here until its video part has started, so the answer means something only
    // after initSdl has succeeded.
    const char* drv = SDL_GetCurrentVideoDriver();
    return drv && (std::strcmp(drv, "offscreen") == 0 || std::strcmp(drv, "dummy") == 0);
}

double steadyMs() { return static_cast<double>(SDL_GetPerformanceCounter()) * 1000.0 / SDL_GetPerformanceFrequency(); }

// Whether SDL_VIDEODRIVER names the driver SDL is using.
bool driverAskedFor() {
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const char* drv = SDL_GetCurrentVideoDriver();
    return asked && drv && std::strstr(asked, drv);
}

#ifdef __EMSCRIPTEN__
// Whether SDL's own hint names its software renderer.
bool softwareAskedFor() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked && std::strcmp(asked, "software") == 0;
}
#endif

// The displays the environment names, each with why it showed nothing.
std::string displaysTried() {
    auto tried = [](const char* name) {
        const char* v = SDL_getenv(name);
        return std::string(name) + (v && *v ? std::string(" ") + v + " does not answer" : " is not set");
    };
    return tried("DISPLAY") + ", " + tried("WAYLAND_DISPLAY");
}

void setIcon(SDL_Window* window, const std::string& svg) {
    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    SDL_Surface* icon = rw ? IMG_LoadSizedSVG_RW(rw, 128, 128) : nullptr;
    if (rw) SDL_RWclose(rw);
    // Either a file that can't be opened or an SVG that can't be read ends here; the window then
    // keeps its default icon and start-up goes on.
    if (!icon) return displayLog("the window icon " + svg + " could not be loaded: " + SDL_GetError());
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon, so the surface is released here.
    SDL_FreeSurface(icon);
}
}  // namespace

SdlWindow::SdlWindow(EventLoop& loop, const SdlWindowOptions& options) {
    keepHeapSmall();
    if (!options.windowClass.empty()) {
        // Read when the window is made: X11's WM_CLASS, Wayland's app id.
        SDL_setenv("SDL_VIDEO_X11_WMCLASS", options.windowClass.c_str(), 1);
        SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.windowClass.c_str(), 1);
    }
    if (!initSdl(SDL_INIT_VIDEO)) {
        const std::string why = std::string("SDL video: ") + SDL_GetError();
        if (options.needsDisplay) throw NoDisplayError("no display could be opened (" + why + "): " + displaysTried());
        throw std::runtime_error(why);
    }
    if (options.needsDisplay && headlessDriver() && !driverAskedFor()) {
        throw NoDisplayError("no display to show the game on: " + displaysTried() + " (SDL would draw with its \"" +
                             SDL_GetCurrentVideoDriver() + "\" driver, off screen)");
    }
    // The drivers keep allocations of their own until exit.
    std::optional<SdlLeakIgnore> ignore(std::in_place);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen && !options.hidden) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    if (!options.hidden) SDL_SetWindowMinimumSize(window_, options.minWidth, options.minHeight);
    if (!options.iconSvg.empty()) setIcon(window_, options.iconSvg);
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    bool software = options.software || headlessDriver();
#ifdef __EMSCRIPTEN__
    software = software || softwareAskedFor();
#endif
    if (!software) {
        if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
            // A driver named in SDL's own hint is taken as it is.
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, vsync);
        } else if (chooseRendererKind(window_) == RendererKind::accelerated) {
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
            if (!sdlRenderer_) {
                displayLog(std::string("accelerated renderer unavailable: ") + SDL_GetError());
            } else if (cpuRasterisedGl(sdlRenderer_)) {
                // For this mostly still 2D scene SDL's software renderer draws as fast as a
                // GL that rasterises on the CPU, at a fraction of its memory and threads.
                displayLog("the GPU renderer rasterises on the CPU: drawing with the software renderer");
                SDL_DestroyRenderer(sdlRenderer_);
                sdlRenderer_ = nullptr;
            }
        }
    }
    if (!sdlRenderer_) {
#ifdef __EMSCRIPTEN__
        createCanvasRenderer();
#else
        // The software renderer writes the window's own framebuffer; letting SDL
        // put a GL texture behind it would load a GL driver for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
#endif
    }
    if (sdlRenderer_) {
        SDL_RendererInfo info;
        software_ = SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    if (!sdlRenderer_) {
        SDL_DestroyWindow(window_);
        throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
    }
    ignore.reset();
    int w = options.width, h = options.height;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    stage_ = std::make_unique<Stage>(loop, w, h);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *stage_, canvasSurface_);
    // Off-screen pictures show the reels where the timers put them; a window
    // on a screen smears what runs at speed.
    renderer_->motionBlur = !options.hidden;
    paceFrames_ = options.paceFrames;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0)
        framePeriodMs_ = 1000.0 / mode.refresh_rate;
    arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

SdlWindow::~SdlWindow() {
    renderer_.reset();
    stage_.reset();
    if (hand_) SDL_FreeCursor(hand_);
    if (arrow_) SDL_FreeCursor(arrow_);
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (canvasSurface_) SDL_FreeSurface(canvasSurface_);
    if (window_) SDL_DestroyWindow(window_);
}

#ifdef __EMSCRIPTEN__
// SDL's own software framebuffer in the browser is the window's size on the
// page, while a high-DPI canvas has the device's pixels: drawn there, the
// picture would take the canvas's top-left corner alone, or (without high DPI)
// be scaled up by the browser and blurred. The software renderer draws into a
// surface of the canvas's own pixels instead, presented to the canvas.
bool SdlWindow::createCanvasRenderer() {
    int w = 0, h = 0;
    canvasPixelSize(w, h);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(w, 1), std::max(h, 1), 32,
                                                          SDL_PIXELFORMAT_BGR888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        if (surface) SDL_FreeSurface(surface);
        return false;
    }
    canvasSurface_ = surface;
    sdlRenderer_ = renderer;
    return true;
}

// A software renderer's textures and kept areas belong to it and its surface:
// a canvas of another size takes a new surface, renderer and caches.
void SdlWindow::fitCanvasSurface() {
    int w = 0, h = 0;
    canvasPixelSize(w, h);
    if (w <= 0 || h <= 0 || (w == canvasSurface_->w && h == canvasSurface_->h)) return;
    SDL_Surface* oldSurface = canvasSurface_;
    SDL_Renderer* oldRenderer = sdlRenderer_;
    if (!createCanvasRenderer()) {
        displayLog("a " + std::to_string(w) + " x " + std::to_string(h) +
                   " picture could not be made for the canvas: " + SDL_GetError());
        return;
    }
    const Color background = renderer_->background;
    const bool damageTracking = renderer_->damageTracking, motionBlur = renderer_->motionBlur;
    renderer_.reset();
    SDL_DestroyRenderer(oldRenderer);
    SDL_FreeSurface(oldSurface);
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, *stage_, canvasSurface_);
    renderer_->background = background;
    renderer_->damageTracking = damageTracking;
    renderer_->motionBlur = motionBlur;
}
#endif

std::optional<KeyEvent> SdlWindow::keyEventOf(const SDL_KeyboardEvent& ev) {
    const SDL_Keycode k = ev.keysym.sym;
    std::optional<Key> key;
    // Keypad codes run from 1 to 9 with 0 after them, so 0 needs its own case. Keypad 3 gives an
    // offset of 2, plus 1, which is digit 3.
    if (k >= SDLK_0 && k <= SDLK_9) key = digitKey(k - SDLK_0);
    else if (k >= SDLK_KP_1 && k <= SDLK_KP_9) key = digitKey(k - SDLK_KP_1 + 1);
    else if (k == SDLK_KP_0) key = Key::Digit0;
    else if (k == SDLK_LEFT) key = Key::Left;
    else if (k == SDLK_RIGHT) key = Key::Right;
    else if (k == SDLK_UP) key = Key::Up;
    else if (k == SDLK_DOWN) key = Key::Down;
    else if (k == SDLK_RETURN || k == SDLK_KP_ENTER) key = Key::Enter;
    else if (k == SDLK_SPACE) key = Key::Space;
    else if (k == SDLK_ESCAPE) key = Key::Escape;
    else if (k == SDLK_F11) key = Key::F11;
    else if (k == SDLK_m) key = Key::M;
    // Keys without a mapping yield nothing, and handleEvent then doesn't call onKey.
    if (!key) return std::nullopt;
    KeyEvent e;
    e.key = *key;
    e.down = ev.type == SDL_KEYDOWN;
    e.alt = (ev.keysym.mod & KMOD_ALT) != 0;
    e.repeat = ev.repeat != 0;
    return e;
}

bool SdlWindow::fullscreen() const {
    // The desktop flag is made of more than one bit, one of them shared with plain full screen, so
    // the whole mask is compared.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void SdlWindow::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        displayLog(std::string("full screen could not be switched: ") + SDL_GetError());
    // Runs even when the switch failed, and without waiting for SDL's size event, so the stage
    // matches the window on return.
    syncStageSize();
}

void SdlWindow::syncStageSize() {
#ifdef __EMSCRIPTEN__
    if (canvasSurface_) fitCanvasSurface();
#endif
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    renderer_->invalidate();
    if (w > 0 && h > 0) stage_->resize(w, h);
}

void SdlWindow::toStage(int wx, int wy, double& sx, double& sy) const {
    // On high-DPI screens the renderer has more pixels than the window has points.
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    // With a window 800 points wide and a stage of 1600 pixels, x 100 becomes 200. A zero-sized
    // window passes the coordinate through, avoiding a division by zero.
    sx = ww > 0 ? wx * static_cast<double>(stage_->width()) / ww : wx;
    sy = wh > 0 ? wy * static_cast<double>(stage_->height()) / wh : wy;
}

void SdlWindow::updateCursor() {
    bool hand = stage_->wantsHandCursor();
    // The cursor is handed to SDL only when it changes, as this runs after every event and every
    // drawing attempt that isn't put off.
    if (hand == handShown_) return;
    handShown_ = hand;
    if (SDL_Cursor* c = hand ? hand_ : arrow_) SDL_SetCursor(c);
}

void SdlWindow::handleEvent(const SDL_Event& ev) {
    double x = 0, y = 0;
    switch (ev.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            toStage(ev.button.x, ev.button.y, x, y);
            stage_->pointerDown(x, y);
            break;
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button != SDL_BUTTON_LEFT) break;
            toStage(ev.button.x, ev.button.y, x, y);
            stage_->pointerUp(x, y);
            // A lifted finger hovers nothing.
            if (ev.button.which == SDL_TOUCH_MOUSEID) stage_->pointerLeave();
            break;
        case SDL_MOUSEMOTION:
            toStage(ev.motion.x, ev.motion.y, x, y);
            stage_->pointerMove(x, y);
            break;
        case SDL_WINDOWEVENT:
            switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                // One resize can send both events; the second simply reads the size again.
                case SDL_WINDOWEVENT_RESIZED:
                    syncStageSize();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    renderer_->invalidate();
                    break;
                case SDL_WINDOWEVENT_LEAVE:
                    stage_->pointerLeave();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                // Gaining focus and being restored can come together, so onActivate may run twice
                // without onDeactivate in between. The same holds for the pair below.
                case SDL_WINDOWEVENT_RESTORED:
                    renderer_->invalidate();
                    if (onActivate) onActivate();
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (onDeactivate) onDeactivate();
                    break;
                default:
                    break;
            }
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            renderer_->invalidate();
            if (onActivate) onActivate();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (onDeactivate) onDeactivate();
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (auto key = keyEventOf(ev.key); key && onKey) onKey(*key);
            break;
        case SDL_QUIT:
            if (onQuit) onQuit();
            break;
        default:
            break;
    }
    // Any event may change what lies under the pointer, even a key press, so this isn't limited to
    // mouse motion.
    updateCursor();
}

namespace {
// The loop sleeps in whole milliseconds: a frame due within the next one is drawn now.
constexpr double kFrameLeadMs = 1.0;
}  // namespace

bool SdlWindow::renderIfChanged() {
    const double now = steadyMs();
    if (paceFrames_ && renderer_->animating() && now < nextFrameAtMs_ - kFrameLeadMs) return false;
    const bool drew = renderer_->render();
    if (renderer_->animating()) {
        // Frames keep to the refresh's beat; one that came late starts it again.
        nextFrameAtMs_ += framePeriodMs_;
        if (nextFrameAtMs_ <= now) nextFrameAtMs_ = now + framePeriodMs_;
    }
    updateCursor();
    return drew;
}

std::int64_t SdlWindow::msUntilNextFrame() const {
    if (!renderer_->animating()) return -1;
    if (!paceFrames_) return 0;
    const double wait = nextFrameAtMs_ - kFrameLeadMs - steadyMs();
    return wait <= 0 ? 0 : static_cast<std::int64_t>(std::ceil(wait));
}

}  // namespace vs
