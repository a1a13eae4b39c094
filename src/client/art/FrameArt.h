#pragma once
// The parts of the client art, each defined by its own file.

namespace vs {
void registerFrameArt();    // frame, banks, backgrounds, screen, message box
void registerButtonArt();   // the ten control buttons
void registerSplashArt();   // splash and the placeholder page
}  // namespace vs
