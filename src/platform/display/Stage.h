#pragma once
// The root of the display list, its frame ticker (clips play at a fixed 30
// frames a second, whatever the display refresh) and pointer dispatch.

#include <functional>
#include <memory>

#include "platform/core/EventLoop.h"
#include "platform/display/Clip.h"

namespace vs {

class Stage {
public:
    static constexpr int kFrameRate = 30;

    // width/height: the stage size in pixels; the root clip is drawn 1:1.
    Stage(EventLoop& loop, int width, int height);
    ~Stage();

    Clip& root() { return *root_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void resize(int width, int height);
    std::function<void(int, int)> onResize;   // the app lays itself out again

    // Pointer input in stage pixels.
    void pointerDown(double x, double y);
    void pointerUp(double x, double y);
    void pointerMove(double x, double y);
    // The topmost visible pointer target under (x, y), or nullptr.
    Clip* hitTest(double x, double y);
    bool wantsHandCursor() const;
    // The pointer left the window: the hovered target gets its out.
    void pointerLeave();

    // One frame tick: advances every playing clip on the stage and runs onEnterFrame.
    void tick();

    // Whether the clip hangs below this stage's root.
    bool onStage(const Clip& c) const;

    // The clock that clip motions run on (the loop's, in ms).
    std::int64_t clockMs() const { return loop_.nowMs(); }

private:
    void setHover(Clip* target);  // gives the previous hover target its out
    EventLoop& loop_;
    Clip::Ptr root_;
    int width_, height_;
    TimerId ticker_ = kNoTimer;
    std::weak_ptr<Clip> pressed_;
    Clip* hover_ = nullptr;
    std::weak_ptr<Clip> hoverRef_;
};

}  // namespace vs
