#pragma once
// Clip classes of the frame: banks, control buttons, message box, splash.

namespace vs {
void registerClientArt();
}  // namespace vs
