#pragma once
// A private X server (Xvfb) of a given screen size for the length of a run, so
// that tools and tests can open a real window on the X11 driver rather than on
// SDL's off-screen one. Points DISPLAY at it; stops the server it started.

#include <string>
#include <sys/types.h>

namespace vs {

// CPU seconds a process has used so far, every thread; 0 when it cannot be read.
double processCpuSeconds(pid_t pid);

class XvfbDisplay {
public:
    // Starts "Xvfb -displayfd" with one screen of width x height x 24 and waits
    // until it names its display; false (with a reason in error()) when it cannot.
    // With a framebuffer folder the screen's pixels are also a file there,
    // Xvfb_screen0 (XWD), that another process can map and watch as they change.
    bool start(int width, int height, const std::string& framebufferDir = {});
    ~XvfbDisplay();

    const std::string& display() const { return display_; }
    // CPU seconds the server has used so far (it draws what the window puts); 0 without one.
    double cpuSeconds() const;
    const std::string& error() const { return error_; }

private:
    pid_t pid_ = -1;
    std::string display_;
    std::string error_;
};

}  // namespace vs
