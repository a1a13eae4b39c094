#pragma once
// The app's private storage folder on this machine, by the XDG base-directory
// rules: $XDG_DATA_HOME/Varento/VarentoSlots when XDG_DATA_HOME is an absolute
// path, else $HOME/.local/share/Varento/VarentoSlots when HOME is an absolute
// path to a folder. That is the folder the players' databases have always
// lived in. Without either there is no folder: the game must not fall back to
// the working folder, where an account would be started afresh unseen.

#include "platform/os/XdgFolder.h"

namespace vs {

using DataDir = UserFolder;

// The folder for these variable values (nullptr: not set). Creates nothing.
DataDir resolveDataDir(const char* xdgDataHome, const char* home);

// The folder for this process's environment, made (0700, each missing level)
// when missing; an error when it cannot be made.
DataDir defaultDataDir();

}  // namespace vs
