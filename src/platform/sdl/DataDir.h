#pragma once
// The app's private storage folder on this machine.

#include <string>

namespace vs {

// SDL's per-user folder for the app (created if missing), else
// $XDG_DATA_HOME/VarentoSlots or ~/.local/share/VarentoSlots, else the
// working folder. Never ends with a separator.
std::string defaultDataDir();

}  // namespace vs
