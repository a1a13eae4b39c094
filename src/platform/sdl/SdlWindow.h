#pragma once
// The app's window: a resizable landscape SDL window whose renderer draws the
// stage, with mouse and touch mapped onto the stage's pointer calls, the keys
// the app answers reported by name, and activation, deactivation and quit
// events passed on.

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/core/EventLoop.h"
#include "platform/core/Keys.h"
#include "platform/core/WindowMode.h"
#include "platform/display/Stage.h"
#include "platform/sdl/SdlRenderer.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_KeyboardEvent;
union SDL_Event;

namespace vs {

struct SdlWindowOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Varento Slots";
    bool hidden = false;     // tools draw without showing anything
    bool software = false;   // force the software renderer
    bool vsync = true;
    // Opens on the whole screen (the desktop's mode), never first as a
    // framed window; leaving full screen gives the window width x height.
    bool fullscreen = false;
    // A window on screen is never made smaller than this: below it the game
    // screen's smallest texts stop being legible. Hidden windows (the tools'
    // off-screen pictures) keep the size they are given.
    int minWidth = 800;
    int minHeight = 600;
    // The game's own window: a display is needed (SDL's off-screen driver,
    // which SDL falls back to silently, is refused unless SDL_VIDEODRIVER asks
    // for it), the window class names the desktop file, the icon is drawn
    // from this SVG (none: SDL's own).
    bool needsDisplay = false;
    std::string windowClass;
    std::string iconSvg;
    // The window keeps its glides to the display's refresh itself; off where
    // the host calls it on each refresh (the browser's frame callback).
    bool paceFrames = true;
};

// No display could be opened for a window that needs one.
struct NoDisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class SdlWindow : public WindowMode {
public:
    // Initialises SDL video when needed; throws std::runtime_error when no
    // window or renderer can be made.
    explicit SdlWindow(EventLoop& loop, const SdlWindowOptions& options = {});
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Stage& stage() { return *stage_; }
    SdlRenderer& renderer() { return *renderer_; }
    SDL_Window* sdlWindow() const { return window_; }
    bool softwareRenderer() const { return software_; }

    void handleEvent(const SDL_Event& ev);
    // Draws and presents when the display changed; keeps the pointer shape
    // current. While something glides, frames come at the display's refresh
    // and not more often: a change between two of them waits for the next.
    bool renderIfChanged();
    // Milliseconds until the next frame of a glide is due (0 when due now),
    // -1 when nothing glides and only a change calls for a frame.
    std::int64_t msUntilNextFrame() const;
    // The time between two refreshes of the display the window is on.
    double framePeriodMs() const { return framePeriodMs_; }

    std::function<void()> onActivate;    // focus gained or window restored
    std::function<void()> onDeactivate;  // focus lost or window minimised
    std::function<void(const KeyEvent&)> onKey;
    std::function<void()> onQuit;

    // The key the app answers for an SDL key event; none for other keys.
    static std::optional<KeyEvent> keyEventOf(const SDL_KeyboardEvent& key);

    // Desktop full screen (the desktop's own resolution) or the window as it was.
    bool fullscreen() const override;
    void setFullscreen(bool on) override;

private:
    void syncStageSize();
#ifdef __EMSCRIPTEN__
    bool createCanvasRenderer();
    void fitCanvasSurface();
#endif
    void toStage(int wx, int wy, double& sx, double& sy) const;
    void updateCursor();

    SDL_Window* window_ = nullptr;
    struct SDL_Renderer* sdlRenderer_ = nullptr;
    // The software renderer's pixels where it draws into a surface of its own
    // (the browser's canvas); none where it draws into the window.
    struct SDL_Surface* canvasSurface_ = nullptr;
    bool software_ = false;
    std::unique_ptr<Stage> stage_;
    std::unique_ptr<SdlRenderer> renderer_;
    SDL_Cursor* arrow_ = nullptr;
    SDL_Cursor* hand_ = nullptr;
    bool handShown_ = false;
    bool paceFrames_ = true;
    double framePeriodMs_ = 1000.0 / 60;
    double nextFrameAtMs_ = 0;  // steady clock
};

}  // namespace vs
