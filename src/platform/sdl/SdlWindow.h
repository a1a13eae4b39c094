#pragma once
// The app's window: a resizable landscape SDL window whose renderer draws the
// stage, with mouse and touch mapped onto the stage's pointer calls, the
// number keys and Space reported for the control bank, and activation and
// quit events passed on.

#include <functional>
#include <memory>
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
    double framePeriodMs_ = 1000.0 / 60;
    double nextFrameAtMs_ = 0;  // steady clock
};

}  // namespace vs
