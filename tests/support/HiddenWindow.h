#pragma once
// A hidden window on SDL's offscreen driver, for tests that look at what the
// real renderer paints; and the drawings kept beside the display tests.

#include <memory>
#include <string>

#include "platform/sdl/SdlWindow.h"

namespace vs {

// Starts SDL's video on the offscreen driver (once a process is enough; again is harmless).
void startOffscreenVideo();

std::unique_ptr<SdlWindow> hiddenWindow(EventLoop& loop, int w, int h);

// tests/display/data/<name>
std::string displayDataFile(const std::string& name);

}  // namespace vs
