#pragma once

#include <string>

namespace ke {

// The folder for everything the game writes: $KELVANE_DATA_DIR, else $XDG_DATA_HOME/kelvane, else
// ~/.local/share/kelvane. Read from the environment on every call; not created here.
std::string writableDataPath();

// The folder for the log, which is no part of the save: $KELVANE_DATA_DIR when set (a sandboxed
// run keeps everything in one place), else $XDG_STATE_HOME/kelvane, else ~/.local/state/kelvane.
std::string writableStatePath();

}  // namespace ke
