#pragma once
// The app's window: a resizable landscape SDL window whose renderer draws the
// stage, with mouse and touch mapped onto the stage's pointer calls, the
// number keys and Space reported for the control bank, and activation and
// quit events passed on.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/core/EventLoop.h"
#include "platform/display/Stage.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace vs {

struct SdlWindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Varento Slots";
    bool hidden = false;     // tools draw without showing anything
    bool software = false;   // force the software renderer
    bool vsync = true;
    // The game's own window: a display is needed (SDL's off-screen driver,
    // which SDL falls back to silently, is refused unless SDL_VIDEODRIVER asks
    // for it), the window class names the desktop file, the icon is drawn
    // from this SVG (none: SDL's own).
    bool needsDisplay = false;
    std::string windowClass;
    std::string iconSvg;
};

// No display could be opened for a window that needs one.
struct NoDisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SdlWindow {
public:
    // Initialises SDL video when needed; throws std::runtime_error when no
    // window or renderer can be made.
    explicit SdlWindow(EventLoop& loop, const SdlWindowOptions& options = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Stage& stage() { return *stage_; }
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    bool softwareRenderer() const { return software_; }
    // Desktop full screen (the screen's own mode) or a window.
    void setFullscreen(bool on);
    bool fullscreen() const;

    void handleEvent(const SDL_Event& ev);
    // Draws and presents when the display changed; keeps the pointer shape current.
    bool renderIfChanged();

    std::function<void()> onActivate;               // focus gained or window restored
    std::function<void(int button, bool down)> onKey;  // keys 0-9 as buttons 0-9, Space as 7
    std::function<void()> onQuit;

    // Maps a key code onto a control button, -1 for other keys.
    static int buttonOfKey(int sdlKeycode);

private:
    void syncStageSize();
    void toStage(int wx, int wy, double& sx, double& sy) const;
    void updateCursor();

    SDL_Window* window_ = nullptr;
    struct SDL_Renderer* sdlRenderer_ = nullptr;
    bool software_ = false;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<SdlRenderer> renderer_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
};

}  // namespace vs
