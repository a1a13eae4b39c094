#pragma once
// The desktop window's mode as the player switches it: windowed or full
// screen over the whole desktop.

namespace vs {

class WindowMode {
public:
    virtual ~WindowMode() = default;
    virtual bool fullscreen() const = 0;
    virtual void setFullscreen(bool on) = 0;
};

// A window mode for tests and tools: it keeps the mode and counts the switches.
class RecordingWindowMode : public WindowMode {
public:
    bool fullscreen() const override { return fullscreen_; }
    void setFullscreen(bool on) override {
        fullscreen_ = on;
        ++switches;
    }
    int switches = 0;

private:
    bool fullscreen_ = false;
};

}  // namespace vs
