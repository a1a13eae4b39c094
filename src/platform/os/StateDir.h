#pragma once
// The game's folder for what it keeps about its runs (its log), by the XDG
// base-directory rules: $XDG_STATE_HOME/varento-slots when XDG_STATE_HOME is
// an absolute path, else $HOME/.local/state/varento-slots.

#include "platform/os/XdgFolder.h"

namespace vs {

// The folder for these variable values (nullptr: not set). Creates nothing.
UserFolder resolveStateDir(const char* xdgStateHome, const char* home);

// The folder for this process's environment, made (0700, each missing level)
// when missing; an error when there is none or it cannot be made.
UserFolder defaultStateDir();

}  // namespace vs
