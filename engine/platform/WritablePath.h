#pragma once

#include <string>

namespace ke {

// The folder for everything the game writes: $KELVANE_DATA_DIR, else $XDG_DATA_HOME/kelvane, else
// ~/.local/share/kelvane. Read from the environment on every call; not created here.
std::string writableDataPath();

}  // namespace ke
